// The dress-up scene's touch flow: column and side-panel paging, category opening, picks and
// what they record, the appreciation voices, the finale and the way home.

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "face/AppearanceState.h"
#include "face/SimpleCharacterDressUp.h"
#include "nodes/ParticleSystem.h"
#include "nodes/Slider.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "toolkit/LeaveForSelectionScreen.h"
#include "toolkit/SceneToolkit.h"
#include "toolkit/SpriteWithHue.h"

using engine::Director;

namespace {

constexpr const char* kTag = "SimpleCharacterDressUp";
// Done tags of the item layers.
constexpr int kPicked = -2;
constexpr int kCelebrated = -3;

void stopAllEffects() {
    Director::shared().audio().stopAllEffects();
}

bool enabled(const engine::Node* arrow) {
    return arrow->opacity() == 255;
}

struct Category {
    const char* thumbPattern;
    const char* itemPattern;
    int starSelector;
};
// By maintag - 1.
constexpr Category kCategory[SimpleCharacterDressUp::kCategories] = {
    {"dressup_Hair_Thumb_%d.png", "dressup_Hair_Use_%d.png", 100},
    {"DV_Necklace_Thumb_%d.png", "DV_Necklace_Use_%d.png", 2},
    {"dressup_Earring_thumb_%d.png", "dressup_Earring_Use_%d.png", 3},
    {"dressup_Dress_Thumb_%d.png", "Dress_Use_%d.png", 100},
    {"DV_Bindi_Thumb_%d.png", "DV_Bindi_Use_%d.png", 5},
    {"DV_Tikko_Thumb_%d.png", "DV_Tikko_Use_%d.png", 6},
};

// Whether item n lies on side-panel page p.
bool onPage(int n, int p) {
    switch (p) {
        case 1:
            return n >= 2 && n <= 3;
        case 2:
            return n >= 4 && n <= 6;
        case 3:
            return n >= 7 && n <= 9;
        case 4:
            return n >= 10 && n <= 11;
        default:
            return false;
    }
}

}  // namespace

void SimpleCharacterDressUp::onTouchesMoved(const engine::Touch& touch) {
    lastTouch = convertToNodeSpace(touch.location);
    Eye_Rotate(lastTouch);
}

void SimpleCharacterDressUp::onTouchesEnded(const engine::Touch& touch) {
    lastTouch = convertToNodeSpace(touch.location);
    eyeLenses->setPosition(lensRest);
    if (tikkaSparkle && tikka) tikkaSparkle->setScale(tikka->scaleX(), tikka->scaleY());
    if (necklaceSparkle && necklace) {
        necklaceSparkle->setScale(necklace->scaleX(), necklace->scaleY());
    }
    for (SpriteWithHue* s : {earringSparkles[0], earringSparkles[1]}) {
        if (!s) continue;
        if (earringsShown) {
            s->setScale(rx - 0.06f, ry);
        } else {
            s->setScale(0);
        }
    }
    engine::logDebug(kTag, "posx*%0.f,posy*%0.f", double(lastTouch.x), double(lastTouch.y));
}

bool SimpleCharacterDressUp::onTouchesBegan(const engine::Touch& touch) {
    lastTouch = convertToNodeSpace(touch.location);
    const engine::Vec2 p = lastTouch;

    if (hits(columnDown, p) && enabled(columnDown)) {
        pageColumn(true);
    } else if (hits(columnUp, p) && enabled(columnUp)) {
        pageColumn(false);
    }

    for (int n = 1; n <= kItems; ++n) {
        if (hits(thumbs[n], p) && thumbs[n]->numberOfRunningActions() == 0) pick(n);
    }

    if (hits(doneButton, p)) {
        done();
    } else if (hits(homeButton, p)) {
        home();
    }

    for (int k = 1; k <= kCategories; ++k) {
        if (hits(categoryButton(k), p) && maintag != k && isIdle()) {
            openCategory(k);
            break;
        }
    }

    if (hits(sideDown, p) && enabled(sideDown)) {
        pageSidePanel(true);
    } else if (hits(sideUp, p) && enabled(sideUp)) {
        pageSidePanel(false);
    }
    return true;
}

void SimpleCharacterDressUp::pageColumn(bool down) {
    playOnce("Panel Entry.mp3");
    engine::Sprite* arrow = down ? columnDown : columnUp;
    arrow->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, rx / 2, ry / 2),
                                              engine::ScaleTo::create(0.1f, rx, ry)));
    tikkaButton->setScale(down ? rx : 0, down ? ry : 0);
    playOnce("Other button.mp3");
    for (engine::Sprite* b :
         {necklaceButton, bindiButton, dressButton, hairButton, earringButton}) {
        b->setScale(down ? 0 : rx, down ? 0 : ry);
    }
    columnDown->setOpacity(down ? 150 : 255);
    columnUp->setOpacity(down ? 255 : 150);
}

void SimpleCharacterDressUp::pick(int n) {
    slider->setValue(0.2f);
    stopThumbs();
    if (n == 1) {
        slider->setLocalZOrder(0);
    } else {
        appreciation();
        itemBurst->resetSystem();
        itemBurst->setScale(1);
        playOnce("Sparkle 2.mp3");
        showSlider(true);
    }

    applyPick(n);

    if (dcoment == 12) {
        stopAllEffects();
        constexpr const char* kCheers[4] = {"AMAZING .mp3", "BEAUTIFUL .mp3", "WONDERFUL .mp3",
                                            "WOW .mp3"};
        playOnce(kCheers[gameRandom() % 4]);
        dcoment = 0;
    }

    if (n == 1) {
        thumbs[1]->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.5f),
                                                      engine::ScaleTo::create(0.5f, 1.0f)));
        background->runAction(engine::DelayTime::create(0.5f));
    } else {
        mark(thumbs[n]);
    }

    const auto pickedHere = [](const engine::Node* layer) {
        return layer && layer->tag() == kPicked;
    };
    if (pickedHere(necklace) && pickedHere(dress) && pickedHere(bindi) && pickedHere(tikka)) {
        for (int k = 1; k <= kCategories; ++k) {
            if (SpriteWithHue* layer = categoryLayer(k)) layer->setTag(kCelebrated);
        }
        engine::Sequence* pulse =
            isIphone5
                ? engine::Sequence::create(engine::ScaleTo::create(0.5f, rx, ry),
                                           engine::ScaleTo::create(0.5f, 1.3f * rx, 1.3f * ry))
                : engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.5f * rx, 0.5f * ry),
                                           engine::ScaleTo::create(0.5f, rx, ry));
        doneButton->runAction(engine::RepeatForever::create(pulse));
    }
}

void SimpleCharacterDressUp::applyPick(int n) {
    SpriteWithHue* layer = categoryLayer(maintag);
    if (layer) {
        // A missing picture leaves the layer empty; the pick is recorded all the same.
        const std::string& name = thumbs[n]->name();
        if (Director::shared().textureCache().addImage(name)) {
            layer->setTexture(name);
        } else {
            engine::logDebug(kTag, "no item picture \"%s\"", name.c_str());
            layer->setTexture(static_cast<engine::Texture*>(nullptr));
        }
    }
    const bool real = n != 1;
    const std::string identity = real ? thumbIdentity[n] : std::string();
    const auto show = [](engine::Node* node, float sx, float sy) {
        if (node) node->setScale(sx, sy);
    };

    switch (maintag) {
        case 1:
            getCPictoolDress = 1;
            showSlider(true);
            if (!real) {
                if (hair) hair->setTexture("MakeDress_Hair_Use_default.png");
                playOnce("Other button.mp3");
                character_hair = 1;
            } else {
                character_hair = n;
                dress_hairGlob = n;
                thumbHair = identity;
            }
            break;
        case 2:
            getCPictoolDress = 0;
            character_necklace = n;
            dress_necklesGlob = n;
            thumbNecklace = identity;
            if (!real) {
                playOnce("Other button.mp3");
            } else {
                show(necklace, rx, ry);
                getCPictoolDress = 2;
            }
            break;
        case 3:
            getCPictoolDress = 0;
            character_earings = n;
            dress_earingGlob = n;
            thumbEaring = identity;
            earringsShown = real;
            if (!real) {
                playOnce("Other button.mp3");
            } else {
                show(earrings, rx - 0.06f, ry);
                getCPictoolDress = 3;
            }
            break;
        case 4:
            getCPictoolDress = 4;
            slider->setVisible(false);
            thumbDress = identity;
            if (!real) {
                playOnce("Other button.mp3");
            } else {
                dress_dressGLob = n;
                show(dress, rx, ry);
            }
            break;
        case 5:
            getCPictoolDress = 0;
            character_bindi = n;
            dress_bindiGlob = n;
            thumbBindi = identity;
            if (!real) {
                playOnce("Other button.mp3");
            } else {
                show(bindi, rx, ry);
                getCPictoolDress = 5;
            }
            break;
        case 6:
            getCPictoolDress = 0;
            character_tikka = n;
            dress_tikkaGlob = n;
            thumbTikko = identity;
            if (!real) {
                playOnce("Other button.mp3");
            } else {
                show(tikka, rx, ry);
                getCPictoolDress = 6;
            }
            break;
        default:
            engine::logDebug(kTag, "pick %d with no category open (%d)", n, maintag);
            return;
    }

    if (real) {
        ++dcoment;
        if (layer) {
            itemBurst->setPosition(layer->position());
            if (layer->tag() != kCelebrated) layer->setTag(kPicked);
        }
    }
}

void SimpleCharacterDressUp::done() {
    const float I2 = 2.0f * float(I5_Height);
    doneButton->setOpacity(0);
    doneButton->setPosition(10000, 100000);
    playOnce("Other button.mp3");
    playOnce("I am looking so beautiful.mp3");
    if (doneButton->tag() == kPicked) return;

    playOnce("particle.mp3");
    addChild(engine::ParticleSystem::create("PhaseCompleteParticle.plist"), 10);
    columnDown->runAction(engine::MoveTo::create(0.5f, {-200 * rx, (130 + I2) * ry}));
    columnUp->runAction(engine::MoveTo::create(0.5f, {-200 * rx, (891 + I2) * ry}));
    std::vector<engine::Node*> away = {hairButton,  necklaceButton, earringButton, dressButton,
                                       bindiButton, tikkaButton,    slider,        sideDown,
                                       sideUp,      sidePanel};
    for (int n = 1; n <= kItems; ++n) {
        if (thumbs[n]->scaleX() > 0 && thumbs[n]->scaleY() > 0) away.push_back(thumbs[n]);
        // The stars over the slots go with the panel, or they twinkle on where it was.
        if (stars[n]->scaleX() > 0 && stars[n]->scaleY() > 0) away.push_back(stars[n]);
    }
    for (engine::Node* node : away) node->runAction(engine::ScaleTo::create(0.5f, 0));
    doneButton->setScale(0);
    homeButton->setPosition(61 * rx, (961 + I2) * ry);
    doneButton->setTag(kPicked);
}

void SimpleCharacterDressUp::home() {
    stopAllEffects();
    playOnce("Other button.mp3");
    leaveForSelectionScreen(this);
}

void SimpleCharacterDressUp::askForColumnPieces() {
    std::vector<std::string> pieces;
    for (int n = 1; n <= kItems; ++n) pieces.push_back(thumbs[n]->name());
    columnPieces = askForPictures(pieces);
}

void SimpleCharacterDressUp::openCategory(int k) {
    const Category& c = kCategory[k - 1];
    starSelector = c.starSelector;
    fun_set_scale();

    dsubcount = 1;
    sidePanel->setScale(rx, 1.2f * ry);
    sideDown->setScale(rx, ry);
    sideUp->setScale(rx, ry);
    setsubtoolPos();

    getCPictoolDress = k;
    const float hues[kCategories] = {makeup_hairHue,  makeup_necaleshHue, makeup_earingHue,
                                     makeup_dressHue, makeup_BindiHue,    makeup_TikkoHue};
    slider->setValue(hues[k - 1]);
    if (k >= 4) {
        if (SpriteWithHue* layer = categoryLayer(k)) layer->setHue(hues[k - 1]);
    }

    switch (k) {
        case 1:
            stopAllEffects();
            playOnce("CHOOSE A NICE HAIR STYLE.mp3");
            break;
        case 2:
            stopAllEffects();
            playOnce("select beautiful neckless.mp3");
            break;
        case 3:
            stopAllEffects();
            playOnce("SELECT THE EAR RINGS .mp3");
            break;
        case 4:
            playOnce("choose the beautiful dress.mp3");
            break;
        case 5:
            stopAllEffects();
            break;
        default:
            stopAllEffects();
            playOnce("Choose some accesories.mp3");
            break;
    }
    playOnce("Other button.mp3");

    categoryButton(k)->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.4f, 10), engine::RotateTo::create(0.5f, -10))));
    maintag = k;

    for (int n = 1; n <= kItems; ++n) {
        thumbs[n]->setTexture(getFormatedString(c.thumbPattern, n));
        thumbs[n]->setName(getFormatedString(c.itemPattern, n));
        if (k == 1) {
            thumbs[n]->setTag(n);
            if (n >= 4 && n == character_hair) mark(thumbs[n]);
        }
        if (k == 3 && thumbs[n]->tag() == character_earings) {
            thumbEaring = thumbIdentity[n];
            dress_earingGlob = character_earings;
        }
    }
    askForColumnPieces();
    showPage(1, true);

    // The item the character wears, marked when it is on page 1.
    const auto markWorn = [this](int worn) {
        if (worn == 2 || worn == 3) {
            slider->setVisible(true);
            mark(thumbs[worn]);
        }
    };
    switch (k) {
        case 1:
            showSlider(true);
            checkSelected();
            thumbs[1]->stopAllActions();
            break;
        case 2:
            slider->setLocalZOrder(5);
            markWorn(character_necklace);
            if (dress_necklesGlob != 0) checkSelected();
            break;
        case 3:
            slider->setLocalZOrder(5);
            if (dress_earingGlob != 0) checkSelected();
            markWorn(character_earings);
            break;
        case 4:
            slider->setVisible(false);
            slider->setLocalZOrder(5);
            if (dress_dressGLob != 0) checkSelected();
            break;
        case 5:
            slider->setLocalZOrder(5);
            checkSelected();
            markWorn(character_bindi);
            break;
        default:
            slider->setLocalZOrder(5);
            if (dress_tikkaGlob != 0) checkSelected();
            markWorn(character_tikka);
            break;
    }
    background->runAction(engine::DelayTime::create(0.4f));
}

void SimpleCharacterDressUp::pageSidePanel(bool down) {
    engine::Sprite* arrow = down ? sideDown : sideUp;
    arrow->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, rx / 2, ry / 2),
                                              engine::ScaleTo::create(0.1f, rx, ry)));
    playOnce("Panel Entry.mp3");
    (down ? sideUp : sideDown)->setOpacity(255);
    thumbs[1]->stopAllActions();

    if (down) {
        if (dsubcount >= 4) return;
        showPage(dsubcount, false);
        ++dsubcount;
        showPage(dsubcount, true);
        if (dsubcount == 4) sideDown->setOpacity(150);
        fun_set_scale();
    } else {
        if (dsubcount <= 1) return;
        showPage(dsubcount - 1, true);
        showPage(dsubcount, false);
        --dsubcount;
        if (dsubcount == 1) sideUp->setOpacity(150);
        checkSelected();
    }
    numberMark();
}

void SimpleCharacterDressUp::numberMark() {
    int n = 0;
    switch (getCPictoolDress) {
        case 2:
            n = character_necklace;
            break;
        case 3:
            n = character_earings;
            break;
        case 5:
            n = character_bindi;
            break;
        case 6:
            n = character_tikka;
            break;
        default:
            return;
    }
    if (!onPage(n, dsubcount)) return;
    stopThumbs();
    slider->setVisible(true);
    mark(thumbs[n]);
}

void SimpleCharacterDressUp::appreciation() {
    if (!isIdle()) return;
    ++dccout;
    if (dccout != 4) return;
    float delay = 0;
    switch (gameRandom() % 6 + 1) {
        case 1:
            playOnce("Tool Entry & Exit 1.mp3");
            playOnce("AMAZING .mp3");
            delay = 1.49f;
            break;
        case 2:
            playOnce("BEAUTIFUL .mp3");
            delay = 1.17f;
            break;
        case 3:
            playOnce("NICE 1.mp3");
            delay = 1.3f;
            break;
        case 4:
            playOnce("PERFECT.mp3");
            delay = 0.89f;
            break;
        case 5:
            playOnce("WOW .mp3");
            delay = 1.09f;
            break;
        default:
            playOnce("WONDERFUL .mp3");
            delay = 1.22f;
            break;
    }
    background->runAction(engine::DelayTime::create(delay));
    dccout = 0;
}
