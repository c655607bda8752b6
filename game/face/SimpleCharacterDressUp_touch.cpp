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
#include "render/TextureLoader.h"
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
// Takes the place of kPicked once the done button has begun to pulse. applyPick never overwrites
// it, so the test at the end of pick cannot pass a second time and stack another endless pulse on
// the button.
constexpr int kCelebrated = -3;

void stopAllEffects() {
    Director::shared().audio().stopAllEffects();
}

// Opacity doubles as the arrow's state: the paging methods write 150 to the arrow whose end is
// reached and 255 to the one that can still be used. The comparison is exact, so any fade on an
// arrow would also switch it off.
bool enabled(const engine::Node* arrow) {
    return arrow->opacity() == 255;
}

// One row per category. openCategory fills in the item number: thumbPattern gives the picture
// shown in the panel, while itemPattern becomes the thumbnail's node name, from which applyPick
// later loads the picture for the character. starSelector is handed to fun_set_scale through
// m_progress.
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
    // Page 1 leaves out item 1, the choice that wears nothing special, so numberMark never makes
    // it wiggle. A stored number of 0 matches no page either.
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

// Eye_Rotate expects layer space, so the touch is converted before it is passed on.
void SimpleCharacterDressUp::onTouchesMoved(const engine::Touch& touch) {
    m_progress.lastTouch = convertToNodeSpace(touch.location);
    Eye_Rotate(m_progress.lastTouch);
}

// Puts the lenses back to rest and brings the sparkle overlays in line with their items. pick does
// not touch the sparkles itself; they follow when the finger that made the pick is lifted.
void SimpleCharacterDressUp::onTouchesEnded(const engine::Touch& touch) {
    m_progress.lastTouch = convertToNodeSpace(touch.location);
    m_character.eyeLenses->setPosition(m_progress.lensRest);
    // Copying the item's scale keeps the overlay the same size, and an item at scale 0 takes its
    // sparkle with it. Either layer may be null when its picture is missing.
    if (m_character.tikkaSparkle && m_character.tikka)
        m_character.tikkaSparkle->setScale(m_character.tikka->scaleX(),
                                           m_character.tikka->scaleY());
    if (m_character.necklaceSparkle && m_character.necklace) {
        m_character.necklaceSparkle->setScale(m_character.necklace->scaleX(),
                                              m_character.necklace->scaleY());
    }
    // The earring sparkles go by the flag applyPick sets, not by the layer's scale. The width must
    // match the one applyPick gives the earrings: with rx at 1 both are 0.94 wide.
    for (SpriteWithHue* s : {m_character.earringSparkles[0], m_character.earringSparkles[1]}) {
        if (!s) continue;
        if (m_progress.earringsShown) {
            s->setScale(m_layout.rx - 0.06f, m_layout.ry);
        } else {
            s->setScale(0);
        }
    }
    engine::logDebug(kTag, "posx*%0.f,posy*%0.f", double(m_progress.lastTouch.x),
                     double(m_progress.lastTouch.y));
}

// The groups of controls are tested one after another without an early return, so one touch can
// act in more than one group. Thumbnails come before the category buttons, so a pick still belongs
// to the category that was open when the finger went down.
bool SimpleCharacterDressUp::onTouchesBegan(const engine::Touch& touch) {
    m_progress.lastTouch = convertToNodeSpace(touch.location);
    const engine::Vec2 p = m_progress.lastTouch;

    if (hits(m_controls.columnDown, p) && enabled(m_controls.columnDown)) {
        pageColumn(true);
    } else if (hits(m_controls.columnUp, p) && enabled(m_controls.columnUp)) {
        pageColumn(false);
    }

    // A thumbnail that runs an action takes no touch: the marked one while it wiggles, and item 1
    // while it bounces. This keeps the current choice from being picked and counted again.
    for (int n = 1; n <= kItems; ++n) {
        if (hits(m_thumbnails.thumbs[n], p) &&
            m_thumbnails.thumbs[n]->numberOfRunningActions() == 0)
            pick(n);
    }

    if (hits(m_controls.doneButton, p)) {
        done();
    } else if (hits(m_controls.homeButton, p)) {
        home();
    }

    // A category opens only while the background is idle. openCategory and the voices put a delay
    // on the background, so touches in quick succession do not open several categories, and the
    // open one is not reopened.
    for (int k = 1; k <= kCategories; ++k) {
        if (hits(categoryButton(k), p) && maintag != k && isIdle()) {
            openCategory(k);
            break;
        }
    }

    if (hits(m_thumbnails.sideDown, p) && enabled(m_thumbnails.sideDown)) {
        pageSidePanel(true);
    } else if (hits(m_thumbnails.sideUp, p) && enabled(m_thumbnails.sideUp)) {
        pageSidePanel(false);
    }
    return true;
}

// The column has two pages: the lower one holds just the tikka button, the upper one the other
// five. Buttons of the page not shown are scaled to 0.
void SimpleCharacterDressUp::pageColumn(bool down) {
    playOnce("Panel Entry.mp3");
    engine::Sprite* arrow = down ? m_controls.columnDown : m_controls.columnUp;
    arrow->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, m_layout.rx / 2, m_layout.ry / 2),
                                 engine::ScaleTo::create(0.1f, m_layout.rx, m_layout.ry)));
    m_buttons.tikkaButton->setScale(down ? m_layout.rx : 0, down ? m_layout.ry : 0);
    playOnce("Other button.mp3");
    for (engine::Sprite* b :
         {m_buttons.necklaceButton, m_buttons.bindiButton, m_buttons.dressButton,
          m_buttons.hairButton, m_buttons.earringButton}) {
        b->setScale(down ? 0 : m_layout.rx, down ? 0 : m_layout.ry);
    }
    // The arrow just used is switched off and the other one on. After paging down, columnDown is
    // at 150 and columnUp at 255, so the next page turn can only go up.
    m_controls.columnDown->setOpacity(down ? 150 : 255);
    m_controls.columnUp->setOpacity(down ? 255 : 150);
}

// Works on the category in maintag. The old wiggle must stop before the new thumbnail is marked,
// and applyPick must run before the two tests below it, because it raises dcoment and sets the
// layer tags they read.
void SimpleCharacterDressUp::pick(int n) {
    m_controls.slider->setValue(0.2f);
    stopThumbs();
    if (n == 1) {
        // Item 1 drops the slider to the bottom of the drawing order. openCategory raises it to 5
        // again for every category but hair, where showSlider is called instead.
        m_controls.slider->setLocalZOrder(0);
    } else {
        appreciation();
        // The burst is restarted here and moved onto the item's layer afterwards, in applyPick.
        m_controls.itemBurst->resetSystem();
        m_controls.itemBurst->setScale(1);
        playOnce("Sparkle 2.mp3");
        showSlider(true);
    }

    applyPick(n);

    // applyPick adds one for each real item. The twelfth cuts whatever is sounding, including an
    // appreciation voice begun a moment ago, plays one of four cheers and starts the count again.
    if (dcoment == 12) {
        stopAllEffects();
        constexpr const char* kCheers[4] = {"AMAZING .mp3", "BEAUTIFUL .mp3", "WONDERFUL .mp3",
                                            "WOW .mp3"};
        playOnce(kCheers[gameRandom() % 4]);
        dcoment = 0;
    }

    if (n == 1) {
        // Item 1 bounces once, for 0.8 seconds, and is not marked as worn. The delay on the
        // background keeps category buttons from responding for the first 0.5 seconds.
        m_thumbnails.thumbs[1]->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.3f, 0.5f), engine::ScaleTo::create(0.5f, 1.0f)));
        m_controls.background->runAction(engine::DelayTime::create(0.5f));
    } else {
        mark(m_thumbnails.thumbs[n]);
    }

    // A null layer counts as not picked, so a missing necklace, dress, bindi or tikka picture
    // keeps the done button from pulsing.
    const auto pickedHere = [](const engine::Node* layer) {
        return layer && layer->tag() == kPicked;
    };
    // Hair and earrings are not required. The tags stay on the layers when another category opens,
    // so the four picks may come in any order.
    if (pickedHere(m_character.necklace) && pickedHere(m_character.dress) &&
        pickedHere(m_character.bindi) && pickedHere(m_character.tikka)) {
        for (int k = 1; k <= kCategories; ++k) {
            if (SpriteWithHue* layer = categoryLayer(k)) layer->setTag(kCelebrated);
        }
        // The button swings between full size and 1.3 times that when isIphone5 is set, otherwise
        // between half and full size. With rx at 1 that is 1 to 1.3, or 0.5 to 1.
        engine::Sequence* pulse =
            isIphone5 ? engine::Sequence::create(
                            engine::ScaleTo::create(0.5f, m_layout.rx, m_layout.ry),
                            engine::ScaleTo::create(0.5f, 1.3f * m_layout.rx, 1.3f * m_layout.ry))
                      : engine::Sequence::create(
                            engine::ScaleTo::create(0.5f, 0.5f * m_layout.rx, 0.5f * m_layout.ry),
                            engine::ScaleTo::create(0.5f, m_layout.rx, m_layout.ry));
        m_controls.doneButton->runAction(engine::RepeatForever::create(pulse));
    }
}

// Relies on openCategory having set maintag and the thumbnails' names. The layer may be null; the
// choice is still written to the global state, and only the picture, the burst position and the
// tag are skipped.
void SimpleCharacterDressUp::applyPick(int n) {
    SpriteWithHue* layer = categoryLayer(maintag);
    if (layer) {
        // A missing picture leaves the layer empty; the pick is recorded all the same.
        const std::string& name = m_thumbnails.thumbs[n]->name();
        // The load is tried first so that a failure clears the layer and does not leave the
        // previous item's picture on the character.
        if (Director::shared().textureLoader().addImage(name)) {
            layer->setTexture(name);
        } else {
            engine::logDebug(kTag, "no item picture \"%s\"", name.c_str());
            layer->setTexture(static_cast<engine::Texture*>(nullptr));
        }
    }
    const bool real = n != 1;
    const std::string identity = real ? m_thumbnails.thumbIdentity[n] : std::string();
    const auto show = [](engine::Node* node, float sx, float sy) {
        if (node) node->setScale(sx, sy);
    };

    switch (maintag) {
        case 1:
            // Hair stays adjustable for item 1 too, because a default hair picture is put on in
            // place of the chosen style.
            getCPictoolDress = 1;
            showSlider(true);
            if (!real) {
                if (m_character.hair)
                    m_character.hair->setTexture("MakeDress_Hair_Use_default.png");
                playOnce("Other button.mp3");
                character_hair = 1;
            } else {
                character_hair = n;
                dress_hairGlob = n;
                thumbHair = identity;
            }
            break;
        case 2:
            // Cleared first and set to 2 only for a real item, so after item 1 there is no
            // necklace for the slider to recolour or for numberMark to mark. Earrings, bindi and
            // tikka follow the same pattern.
            getCPictoolDress = 0;
            character_necklace = n;
            dress_necklesGlob = n;
            thumbNecklace = identity;
            if (!real) {
                playOnce("Other button.mp3");
            } else {
                show(m_character.necklace, m_layout.rx, m_layout.ry);
                getCPictoolDress = 2;
            }
            break;
        case 3:
            getCPictoolDress = 0;
            character_earings = n;
            dress_earingGlob = n;
            thumbEaring = identity;
            // Read in onTouchesEnded to show or hide both earring sparkles.
            m_progress.earringsShown = real;
            if (!real) {
                playOnce("Other button.mp3");
            } else {
                show(m_character.earrings, m_layout.rx - 0.06f, m_layout.ry);
                getCPictoolDress = 3;
            }
            break;
        case 4:
            getCPictoolDress = 4;
            // Undoes the showSlider call that pick has just made: a dress has no hue control here.
            m_controls.slider->setVisible(false);
            thumbDress = identity;
            if (!real) {
                playOnce("Other button.mp3");
            } else {
                dress_dressGLob = n;
                show(m_character.dress, m_layout.rx, m_layout.ry);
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
                show(m_character.bindi, m_layout.rx, m_layout.ry);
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
                show(m_character.tikka, m_layout.rx, m_layout.ry);
                getCPictoolDress = 6;
            }
            break;
        default:
            engine::logDebug(kTag, "pick %d with no category open (%d)", n, maintag);
            // Leaves before the count below, so a touch with no category open does not bring the
            // cheer nearer.
            return;
    }

    if (real) {
        ++dcoment;
        if (layer) {
            m_controls.itemBurst->setPosition(layer->position());
            if (layer->tag() != kCelebrated) layer->setTag(kPicked);
        }
    }
}

// Plays the finale once: the controls shrink or slide off, leaving the character and the home
// button. The done button's own tag records that this has happened.
void SimpleCharacterDressUp::done() {
    // A vertical shift in design points, added before scaling by ry. With I5_Height at 10, the
    // lower arrow's target height is (130 + 20) * ry.
    const float I2 = 2.0f * float(I5_Height);
    m_controls.doneButton->setOpacity(0);
    // Moved far outside the window, where no touch can reach it.
    m_controls.doneButton->setPosition(10000, 100000);
    playOnce("Other button.mp3");
    playOnce("I am looking so beautiful.mp3");
    if (m_controls.doneButton->tag() == kPicked) return;

    playOnce("particle.mp3");
    addChild(engine::ParticleSystem::create("PhaseCompleteParticle.plist"), 10);
    m_controls.columnDown->runAction(
        engine::MoveTo::create(0.5f, {-200 * m_layout.rx, (130 + I2) * m_layout.ry}));
    m_controls.columnUp->runAction(
        engine::MoveTo::create(0.5f, {-200 * m_layout.rx, (891 + I2) * m_layout.ry}));
    std::vector<engine::Node*> away = {m_buttons.hairButton,    m_buttons.necklaceButton,
                                       m_buttons.earringButton, m_buttons.dressButton,
                                       m_buttons.bindiButton,   m_buttons.tikkaButton,
                                       m_controls.slider,       m_thumbnails.sideDown,
                                       m_thumbnails.sideUp,     m_thumbnails.sidePanel};
    // Only what is on show needs to shrink; thumbnails and stars at scale 0 are already hidden.
    for (int n = 1; n <= kItems; ++n) {
        if (m_thumbnails.thumbs[n]->scaleX() > 0 && m_thumbnails.thumbs[n]->scaleY() > 0)
            away.push_back(m_thumbnails.thumbs[n]);
        // The stars over the slots go with the panel, or they twinkle on where it was.
        if (m_thumbnails.stars[n]->scaleX() > 0 && m_thumbnails.stars[n]->scaleY() > 0)
            away.push_back(m_thumbnails.stars[n]);
    }
    for (engine::Node* node : away) node->runAction(engine::ScaleTo::create(0.5f, 0));
    m_controls.doneButton->setScale(0);
    m_controls.homeButton->setPosition(61 * m_layout.rx, (961 + I2) * m_layout.ry);
    m_controls.doneButton->setTag(kPicked);
}

// Effects are stopped before the click sound is played, or the click would be cut off as well.
void SimpleCharacterDressUp::home() {
    stopAllEffects();
    playOnce("Other button.mp3");
    leaveForSelectionScreen(this);
}

// Must run after the names have been set for the new category. Assigning the result drops this
// scene's references to the previous category's pieces.
void SimpleCharacterDressUp::askForColumnPieces() {
    std::vector<std::string> pieces;
    for (int n = 1; n <= kItems; ++n) pieces.push_back(m_thumbnails.thumbs[n]->name());
    columnPieces = askForPictures(pieces);
}

// Expects k from 1 to 6, since k - 1 indexes the tables. setsubtoolPos comes first because it
// hides and stills everything; the wiggles, the new pictures and page 1 are then built on that
// clean state.
void SimpleCharacterDressUp::openCategory(int k) {
    const Category& c = kCategory[k - 1];
    m_progress.starSelector = c.starSelector;
    fun_set_scale();

    dsubcount = 1;
    m_thumbnails.sidePanel->setScale(m_layout.rx, 1.2f * m_layout.ry);
    m_thumbnails.sideDown->setScale(m_layout.rx, m_layout.ry);
    m_thumbnails.sideUp->setScale(m_layout.rx, m_layout.ry);
    setsubtoolPos();

    // From here numberMark and the slider callback refer to this category, until a pick changes
    // it.
    getCPictoolDress = k;
    // The slider starts from the hue stored for the category, not from the last one used: k = 5
    // reads hues[4], makeup_BindiHue.
    const float hues[kCategories] = {makeup_hairHue,  makeup_necaleshHue, makeup_earingHue,
                                     makeup_dressHue, makeup_BindiHue,    makeup_TikkoHue};
    m_controls.slider->setValue(hues[k - 1]);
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

    // Runs until the next openCategory, whose setsubtoolPos stills every button. Started any
    // earlier in this method, it would be stopped at once.
    categoryButton(k)->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.4f, 10), engine::RotateTo::create(0.5f, -10))));
    maintag = k;

    // The picture and the name differ on purpose: for k = 2, item 4 shows DV_Necklace_Thumb_4.png
    // but is named DV_Necklace_Use_4.png, the picture the character will wear.
    for (int n = 1; n <= kItems; ++n) {
        m_thumbnails.thumbs[n]->setTexture(getFormatedString(c.thumbPattern, n));
        m_thumbnails.thumbs[n]->setName(getFormatedString(c.itemPattern, n));
        if (k == 1) {
            m_thumbnails.thumbs[n]->setTag(n);
            // A worn style from item 4 on is marked while still hidden, because numberMark has no
            // case for hair and would not mark it when its page comes up.
            if (n >= 4 && n == character_hair) mark(m_thumbnails.thumbs[n]);
        }
        if (k == 3 && m_thumbnails.thumbs[n]->tag() == character_earings) {
            thumbEaring = m_thumbnails.thumbIdentity[n];
            dress_earingGlob = character_earings;
        }
    }
    askForColumnPieces();
    showPage(1, true);

    // The item the character wears, marked when it is on page 1.
    const auto markWorn = [this](int worn) {
        // Item 1 is not marked, and items from 4 on lie on later pages, where numberMark marks
        // them as the panel is paged.
        if (worn == 2 || worn == 3) {
            m_controls.slider->setVisible(true);
            mark(m_thumbnails.thumbs[worn]);
        }
    };
    switch (k) {
        case 1:
            showSlider(true);
            checkSelected();
            m_thumbnails.thumbs[1]->stopAllActions();
            break;
        case 2:
            m_controls.slider->setLocalZOrder(5);
            markWorn(character_necklace);
            if (dress_necklesGlob != 0) checkSelected();
            break;
        case 3:
            m_controls.slider->setLocalZOrder(5);
            if (dress_earingGlob != 0) checkSelected();
            markWorn(character_earings);
            break;
        case 4:
            m_controls.slider->setVisible(false);
            m_controls.slider->setLocalZOrder(5);
            if (dress_dressGLob != 0) checkSelected();
            break;
        case 5:
            m_controls.slider->setLocalZOrder(5);
            checkSelected();
            markWorn(character_bindi);
            break;
        default:
            m_controls.slider->setLocalZOrder(5);
            if (dress_tikkaGlob != 0) checkSelected();
            markWorn(character_tikka);
            break;
    }
    // Keeps isIdle false for 0.4 seconds, so a second category cannot open while this one is
    // settling.
    m_controls.background->runAction(engine::DelayTime::create(0.4f));
}

// Moves one page within 1 to 4 and switches an arrow off at either end. Going down from 3 hides
// items 7 to 9, shows 10 and 11, and sets sideDown to 150. The opposite arrow is always switched
// on, since a step away from an end makes it usable.
void SimpleCharacterDressUp::pageSidePanel(bool down) {
    engine::Sprite* arrow = down ? m_thumbnails.sideDown : m_thumbnails.sideUp;
    arrow->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, m_layout.rx / 2, m_layout.ry / 2),
                                 engine::ScaleTo::create(0.1f, m_layout.rx, m_layout.ry)));
    playOnce("Panel Entry.mp3");
    (down ? m_thumbnails.sideUp : m_thumbnails.sideDown)->setOpacity(255);
    m_thumbnails.thumbs[1]->stopAllActions();

    if (down) {
        if (dsubcount >= 4) return;
        showPage(dsubcount, false);
        ++dsubcount;
        showPage(dsubcount, true);
        if (dsubcount == 4) m_thumbnails.sideDown->setOpacity(150);
        fun_set_scale();
    } else {
        if (dsubcount <= 1) return;
        showPage(dsubcount - 1, true);
        showPage(dsubcount, false);
        --dsubcount;
        if (dsubcount == 1) m_thumbnails.sideUp->setOpacity(150);
        checkSelected();
    }
    // Runs last because it compares the worn item with the page number just changed.
    numberMark();
}

// Marks the worn item again when its page comes into view: a necklace number of 5 is marked on
// page 2 and ignored elsewhere. Hair, dress and the cleared value 0 leave through the default
// case.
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
    // Ends any earlier wiggle first, so that just one thumbnail is marked.
    stopThumbs();
    m_controls.slider->setVisible(true);
    mark(m_thumbnails.thumbs[n]);
}

// Calls made while the background is busy are not counted, so a voice needs four picks of real
// items in idle moments. A pick made while a voice still holds the background does not bring the
// next one closer.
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
    // Holds the background busy for the time set with the voice. Category buttons wait for it too:
    // after the WOW voice they ignore touches for 1.09 seconds.
    m_controls.background->runAction(engine::DelayTime::create(delay));
    dccout = 0;
}
