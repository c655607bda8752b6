// The dress-up scene's structure: entry, the character from the appearance state, the side
// panel with its pages and stars, the slider and the eye movement.

#include "face/SimpleCharacterDressUp.h"

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "face/AppearanceState.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "menus/BlackStrip.h"
#include "nodes/ParticleSystem.h"
#include "nodes/Slider.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"
#include "toolkit/SpriteWithHue.h"

using engine::Director;

namespace {

constexpr const char* kTag = "SimpleCharacterDressUp";
constexpr float kColumnLift = 50;

engine::Action* twinkle() {
    const float delay = float(gameRandom() % 3 + 1);
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::FadeIn::create(2), engine::FadeOut::create(2)));
}

// Where setCharacter puts the scene's controls, at the window's ratios.
struct Placer {
    engine::Node* scene;
    float rx, ry;

    engine::Vec2 at(float x, float y) const { return {x * rx, y * ry}; }
    engine::Sprite* control(const std::string& file, float x, float y, int z) const {
        engine::Sprite* s = createSprite(scene, file, at(x, y), z);
        s->setScale(rx, ry);
        return s;
    }
};

}  // namespace

engine::Scene* SimpleCharacterDressUp::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (SimpleCharacterDressUp* layer = create()) scene->addChild(layer);
    return scene;
}

SimpleCharacterDressUp* SimpleCharacterDressUp::create() {
    auto* layer = new SimpleCharacterDressUp();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SimpleCharacterDressUp::isIdle() const {
    return background->numberOfRunningActions() == 0;
}

SpriteWithHue* SimpleCharacterDressUp::categoryLayer(int k) const {
    switch (k) {
        case 1:
            return hair;
        case 2:
            return necklace;
        case 3:
            return earrings;
        case 4:
            return dress;
        case 5:
            return bindi;
        case 6:
            return tikka;
        default:
            return nullptr;
    }
}

engine::Sprite* SimpleCharacterDressUp::categoryButton(int k) const {
    switch (k) {
        case 1:
            return hairButton;
        case 2:
            return necklaceButton;
        case 3:
            return earringButton;
        case 4:
            return dressButton;
        case 5:
            return bindiButton;
        case 6:
            return tikkaButton;
        default:
            return nullptr;
    }
}

bool SimpleCharacterDressUp::init() {
    if (!Layer::init()) return false;
    if (isIphone5) I5_Height = 44;
    const float I2 = 2.0f * float(I5_Height);

    addChild(BlackStrip::create(), 10000);

    GoogleAnalytics::sendScreen("Lumisette : SimpleCharacterDressUp");
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    demoClass::ZentPromotion_HideMoreButton();

    winSize = Director::shared().winSize();
    rx = winSize.width / 768.0f;
    ry = winSize.height / 1024.0f;
    background = createSprite(this, "Background_I_Pad_Sizee.png", 384 * rx, 512 * ry, 1);
    background->setScale(rx, ry);

    setCharacter();

    Director::shared().audio().playEffect("It's time to dress up.mp3", false, 1.0f, 0.0f, 1.0f);

    input.listenForTouches(this);
    input.listenForKeys(this, 1.0f);

    itemBurst = engine::ParticleSystem::create("ToolCompleteParticle.plist");
    itemBurst->setPosition(100, -100);
    itemBurst->setScale(0);
    addChild(itemBurst, 500);

    if (isIphone5) {
        setScaleY(0.83f);
        background->setScale(rx, 1.3f * ry);
    }

    slider =
        engine::Slider::create("hue_slider.png", "hue_slider.png", "hue_slider_scroll_btn_sel.png");
    slider->setMinimumValue(0);
    slider->setMaximumValue(6.8f);
    slider->setValue(makeup_hairHue);
    slider->setMaximumAllowedValue(6.5f);
    slider->setMinimumAllowedValue(0.2f);
    slider->setAnchorPoint({0.5f, 1.0f});
    slider->setPosition(200 * rx, (550 + I2) * ry);
    slider->setRotation(90);
    slider->setScale(designScaleX(), designScaleY());
    slider->setValueChangedCallback(
        [this](engine::Slider* sender, float value) { valueChanged(sender, value); });
    addChild(slider, 5);

    getCPictoolDress = 1;
    if (hair) hair->setHue(makeup_hairHue);
    if (necklace) necklace->setHue(makeup_necaleshHue);
    if (earrings) earrings->setHue(makeup_earingHue);
    engine::logDebug(kTag, "%f", double(makeup_earingHue));
    if (dress) dress->setHue(makeup_dressHue);
    if (bindi) bindi->setHue(makeup_BindiHue);
    if (tikka) tikka->setHue(makeup_TikkoHue);

    sidePanel->setScale(rx, 1.2f * ry);
    setsubtoolPos();
    getCPictoolDress = 1;
    slider->setValue(makeup_hairHue);

    hairButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.4f, 10), engine::RotateTo::create(0.5f, -10))));
    maintag = 1;

    for (int n = 1; n <= kItems; ++n) {
        thumbs[n]->setTexture(getFormatedString("dressup_Hair_Thumb_%d.png", n));
        thumbs[n]->setName(getFormatedString("dressup_Hair_Use_%d.png", n));
        thumbs[n]->setTag(n);
        if (thumbs[n]->tag() == character_hair) mark(thumbs[n]);
    }
    thumbs[1]->stopAllActions();
    askForColumnPieces();

    if (dress_necklesGlob == 0 && dress_hairGlob == 0 && dress_earingGlob == 0 &&
        dress_dressGLob == 0 && dress_bindiGlob == 0 && dress_tikkaGlob == 0 &&
        dress_hanobjectGlob == 0) {
        for (std::string* name : {&thumbHair, &thumbNecklace, &thumbEaring, &thumbDress,
                                  &thumbBindi, &thumbTikko, &thumbHand_object}) {
            name->clear();
        }
    }

    showPage(1, true);
    checkSelected();
    sideDown->setScale(rx, ry);
    sideUp->setScale(rx, ry);
    sideUp->setOpacity(150);
    return true;
}

void SimpleCharacterDressUp::setCharacter() {
    const float I2 = 2.0f * float(I5_Height);
    characterLayer = engine::Layer::create();
    addChild(characterLayer, 10);
    buildCharacter(characterLayer, rx, ry, {});
    lensRest = eyeLenses->position();
    thumbHair = getFormatedString("dressup_Hair_Thumb_%d.png", character_hair);

    const Placer p{this, rx, ry};
    homeButton = p.control("menu.png", 180, 930 + I2, 10);
    doneButton = p.control("done.png", isIphone5 ? 610 : 630, 961 + I2, 10);
    hairButton = p.control("Hair.png", 80, 771 + kColumnLift + I2, 4);
    necklaceButton = p.control("Necklace.png", 78, 638 + kColumnLift + I2, 4);
    earringButton = p.control("Earring.png", 77, 507 + kColumnLift + I2, 4);
    dressButton = p.control("Dress.png", 79, 376 + kColumnLift + I2, 4);
    bindiButton = p.control("Bindi.png", 80, 246 + kColumnLift + I2, 4);
    tikkaButton = p.control("Tikko.png", 80, 771 + kColumnLift + I2, 4);
    tikkaButton->setScale(0);

    columnDown = p.control("Down.png", 76, 130 + kColumnLift + I2, 4);
    columnUp = p.control(isIphone5 ? "UP1.png" : "UP.png", 77, 891 + kColumnLift + I2, 4);
    columnUp->setOpacity(150);
    sidePanel = p.control("dressup_Side_Panel.png", 695, 537 + I2, 15);
    sidePanel->setScale(0);
    sideDown = p.control(isIphone5 ? "Down1.png" : "Down.png", 716, 187 + I2, 15);
    sideDown->setScale(0);
    sideUp = p.control("UP1.png", 716, 904 + I2, 15);
    sideUp->setScale(0);
    if (isIphone5) {
        for (engine::Sprite* s : {sidePanel, sideDown, sideUp}) {
            s->setPosition(s->position().x, s->position().y - 42 * ry);
        }
    }

    placeItemSlots();

    columnDown->setOpacity(255);
    columnUp->setOpacity(150);
    if (isIphone5) characterLayer->setPosition(0, -45 * ry);
    checkSelected();
}

// The side panel's thumbnails and their stars, all hidden until a column opens.
void SimpleCharacterDressUp::placeItemSlots() {
    const Placer p{this, rx, ry};
    for (int n = 1; n <= kItems; ++n) {
        thumbIdentity[n] = getFormatedString("DV_Necklace_Thumb_%d.png", n);
        const engine::Vec2 slot = slotOf(n);
        thumbs[n] = createSprite(this, thumbIdentity[n], p.at(slot.x, slot.y), 16);
        thumbs[n]->setTag(n);
        thumbs[n]->setScale(0);
    }
    for (int n = 1; n <= kItems; ++n) {
        // Stars 1 and 11 have no place of their own: they stay at the layer's origin, where a
        // shown star would sit half off the window's corner, so they are never drawn.
        const bool placed = n >= 2 && n <= 10;
        const engine::Vec2 place = placed ? p.at(slotOf(n).x, slotOf(n).y) : engine::Vec2{0, 0};
        stars[n] = createSprite(this, "DV_Star_particle.png", place, 16);
        stars[n]->setScale(0);
        stars[n]->setVisible(placed);
    }
}

engine::Vec2 SimpleCharacterDressUp::slotOf(int n) const {
    const float I2 = 2.0f * float(I5_Height);
    const float drop = isIphone5 ? 42 : 0;
    switch ((n - 1) % 3) {
        case 0:
            return {712, 738 - drop + I2};
        case 1:
            return {712, 523 - drop + I2};
        default:
            return {710, 312 - drop + I2};
    }
}

void SimpleCharacterDressUp::showPage(int p, bool shown) {
    if (p < 1 || p > 4) {
        engine::logDebug(kTag, "no side-panel page %d", p);
        return;
    }
    for (int n = 3 * (p - 1) + 1; n <= 3 * p && n <= kItems; ++n) {
        thumbs[n]->setScale(shown ? rx : 0, shown ? ry : 0);
    }
}

void SimpleCharacterDressUp::mark(engine::Node* thumb) {
    thumb->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.4f, 10), engine::RotateTo::create(0.4f, -10))));
}

void SimpleCharacterDressUp::stopThumbs() {
    for (int n = 1; n <= kItems; ++n) {
        thumbs[n]->stopAllActions();
        thumbs[n]->setRotation(0);
    }
}

void SimpleCharacterDressUp::showSlider(bool visible) {
    slider->setVisible(visible);
    slider->setLocalZOrder(5);
}

void SimpleCharacterDressUp::setsubtoolPos() {
    for (int n = 1; n <= kItems; ++n) {
        thumbs[n]->setScale(0);
        thumbs[n]->stopAllActions();
        thumbs[n]->setRotation(0);
    }
    dsubcount = 1;
    sideDown->setOpacity(255);
    sideUp->setOpacity(150);
    for (int k = 1; k <= kCategories; ++k) {
        categoryButton(k)->stopAllActions();
        categoryButton(k)->setRotation(0);
    }
}

void SimpleCharacterDressUp::checkSelected() {
    const std::string* stored = nullptr;
    switch (maintag) {
        case 1:
            stored = &thumbHair;
            break;
        case 2:
            stored = &thumbNecklace;
            break;
        case 3:
            stored = &thumbEaring;
            break;
        case 4:
            stored = &thumbDress;
            break;
        case 5:
            stored = &thumbBindi;
            break;
        case 6:
            stored = &thumbTikko;
            break;
        default:
            return;
    }
    if (stored->empty()) return;
    for (int n = 2; n <= kItems; ++n) {
        if (thumbs[n]->scaleX() != 0 && thumbIdentity[n] == *stored) mark(thumbs[n]);
    }
}

void SimpleCharacterDressUp::fun_set_scale() {
    for (int n = 1; n <= kItems; ++n) stars[n]->setScale(0);
    if (starSelector == 2 || starSelector == 3 || starSelector == 6) {
        if (dsubcount >= 1 && dsubcount <= 4) {
            for (int n = 3 * (dsubcount - 1) + 1; n <= 3 * dsubcount && n <= kItems; ++n) {
                stars[n]->setScale(rx, ry);
            }
        }
    }
    // Each call adds one more twinkle; they end with the scene.
    for (int n = 2; n <= 10; ++n) stars[n]->runAction(twinkle());
}

void SimpleCharacterDressUp::valueChanged(engine::Slider* sender, float) {
    const int k = getCPictoolDress;
    if (k == 4 || k < 1 || k > kCategories) return;
    if (categoryButton(k)->numberOfRunningActions() == 0) return;
    SpriteWithHue* layer = categoryLayer(k);
    if (!layer) return;
    layer->setHue(sender->value());
    switch (k) {
        case 1:
            makeup_hairHue = layer->getHue();
            break;
        case 2:
            makeup_necaleshHue = layer->getHue();
            break;
        case 3:
            makeup_earingHue = layer->getHue();
            break;
        case 5:
            makeup_BindiHue = layer->getHue();
            break;
        case 6:
            makeup_TikkoHue = layer->getHue();
            break;
        default:
            break;
    }
}

void SimpleCharacterDressUp::Eye_Rotate(engine::Vec2 point) {
    const engine::Vec2 reference{312 * rx, 770 * ry};
    eyeLenses->setPosition(lensRest.x + (point.x - reference.x) * 0.0025f,
                           lensRest.y + (point.y - reference.y) * 0.0025f);
}

void SimpleCharacterDressUp::EnableKeyBack() {
    input.enableKeyBack();
}

void SimpleCharacterDressUp::onKeyReleased(engine::KeyCode) {}
