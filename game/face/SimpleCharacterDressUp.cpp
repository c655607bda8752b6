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
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"
#include "toolkit/SpriteWithHue.h"

using engine::Director;

namespace {

constexpr const char* kTag = "SimpleCharacterDressUp";
constexpr float kColumnLift = 50;

// The pause is drawn when the action is made, so a sprite keeps its own rhythm: a pause of 3 gives
// cycles of 3 + 2 + 2 = 7 s.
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

// The background's actions serve as the busy sign: while it runs one, the scene is not idle. Valid
// only once init has made the background.
bool SimpleCharacterDressUp::isIdle() const {
    return m_controls.background->numberOfRunningActions() == 0;
}

// Categories 1 to 6 have the same meaning here, in categoryButton, checkSelected and valueChanged,
// so a change of order must be made in all four. Other numbers give null.
SpriteWithHue* SimpleCharacterDressUp::categoryLayer(int k) const {
    switch (k) {
        case 1:
            return m_character.hair;
        case 2:
            return m_character.necklace;
        case 3:
            return m_character.earrings;
        case 4:
            return m_character.dress;
        case 5:
            return m_character.bindi;
        case 6:
            return m_character.tikka;
        default:
            return nullptr;
    }
}

engine::Sprite* SimpleCharacterDressUp::categoryButton(int k) const {
    switch (k) {
        case 1:
            return m_buttons.hairButton;
        case 2:
            return m_buttons.necklaceButton;
        case 3:
            return m_buttons.earringButton;
        case 4:
            return m_buttons.dressButton;
        case 5:
            return m_buttons.bindiButton;
        case 6:
            return m_buttons.tikkaButton;
        default:
            return nullptr;
    }
}

// Order matters: I5_Height and the window ratios come before setCharacter, which places everything
// by them; setCharacter comes before the hue, thumbnail and page steps, which use its sprites.
// setsubtoolPos stops and hides things, so the swinging hair button and page 1 come after it.
bool SimpleCharacterDressUp::init() {
    if (!Layer::init()) return false;
    if (isIphone5) I5_Height = 44;
    const float I2 = 2.0f * float(I5_Height);

    addChild(BlackStrip::create(), 10000);

    GoogleAnalytics::sendScreen("Lumisette : SimpleCharacterDressUp");
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    demoClass::ZentPromotion_HideMoreButton();

    m_layout.winSize = Director::shared().winSize();
    // The layout is drawn for 768 by 1024. A window of 1536 by 2048 gives ratios of 2, so design
    // point (384, 512) lands on (768, 1024), its middle.
    m_layout.rx = m_layout.winSize.width / 768.0f;
    m_layout.ry = m_layout.winSize.height / 1024.0f;
    m_controls.background =
        createSprite(this, "Background_I_Pad_Sizee.png", 384 * m_layout.rx, 512 * m_layout.ry, 1);
    m_controls.background->setScale(m_layout.rx, m_layout.ry);

    setCharacter();

    Director::shared().audio().playEffect("It's time to dress up.mp3", false, 1.0f, 0.0f, 1.0f);

    input.listenForTouches(this);
    input.listenForKeys(this, 1.0f);

    m_controls.itemBurst = engine::ParticleSystem::create("ToolCompleteParticle.plist");
    m_controls.itemBurst->setPosition(100, -100);
    m_controls.itemBurst->setScale(0);
    addChild(m_controls.itemBurst, 500);

    if (isIphone5) {
        // The whole layer is squeezed to 0.83 of its height, background included, so that gets 1.3
        // to make up for it: 1.3 times 0.83 is about 1.08.
        setScaleY(0.83f);
        m_controls.background->setScale(m_layout.rx, 1.3f * m_layout.ry);
    }

    m_controls.slider =
        engine::Slider::create("hue_slider.png", "hue_slider.png", "hue_slider_scroll_btn_sel.png");
    m_controls.slider->setMinimumValue(0);
    m_controls.slider->setMaximumValue(6.8f);
    m_controls.slider->setValue(makeup_hairHue);
    // The bar spans 0 to 6.8, but the handle is held between 0.2 and 6.5, so the start hue 0.2 is
    // its lowest place.
    m_controls.slider->setMaximumAllowedValue(6.5f);
    m_controls.slider->setMinimumAllowedValue(0.2f);
    m_controls.slider->setAnchorPoint({0.5f, 1.0f});
    m_controls.slider->setPosition(200 * m_layout.rx, (550 + I2) * m_layout.ry);
    m_controls.slider->setRotation(90);
    m_controls.slider->setScale(designScaleX(), designScaleY());
    m_controls.slider->setValueChangedCallback(
        [this](engine::Slider* sender, float value) { valueChanged(sender, value); });
    addChild(m_controls.slider, 5);

    getCPictoolDress = 1;
    // buildCharacter colours hair and earrings only; this brings all six layers to their stored
    // hues.
    if (m_character.hair) m_character.hair->setHue(makeup_hairHue);
    if (m_character.necklace) m_character.necklace->setHue(makeup_necaleshHue);
    if (m_character.earrings) m_character.earrings->setHue(makeup_earingHue);
    engine::logDebug(kTag, "%f", double(makeup_earingHue));
    if (m_character.dress) m_character.dress->setHue(makeup_dressHue);
    if (m_character.bindi) m_character.bindi->setHue(makeup_BindiHue);
    if (m_character.tikka) m_character.tikka->setHue(makeup_TikkoHue);

    m_thumbnails.sidePanel->setScale(m_layout.rx, 1.2f * m_layout.ry);
    setsubtoolPos();
    getCPictoolDress = 1;
    // Should this call valueChanged, nothing happens, as the hair button is not swinging yet.
    m_controls.slider->setValue(makeup_hairHue);

    // The swing is more than decoration: valueChanged accepts slider moves only while the
    // category's button runs an action.
    m_buttons.hairButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.4f, 10), engine::RotateTo::create(0.5f, -10))));
    maintag = 1;

    // placeItemSlots gave the thumbnails necklace pictures, but the first column open is hair. The
    // tag carries the item number, which is compared with character_hair; -1 matches none.
    for (int n = 1; n <= kItems; ++n) {
        m_thumbnails.thumbs[n]->setTexture(getFormatedString("dressup_Hair_Thumb_%d.png", n));
        m_thumbnails.thumbs[n]->setName(getFormatedString("dressup_Hair_Use_%d.png", n));
        m_thumbnails.thumbs[n]->setTag(n);
        if (m_thumbnails.thumbs[n]->tag() == character_hair) mark(m_thumbnails.thumbs[n]);
    }
    // Item 1 is not left marked, even with character_hair at 1; checkSelected likewise starts at
    // item 2.
    m_thumbnails.thumbs[1]->stopAllActions();
    askForColumnPieces();

    // With none of these seven picks made, the remembered thumbnails are dropped, including the
    // thumbHair that setCharacter has just written, so this must follow setCharacter. Bracelet and
    // crown picks are not asked.
    if (dress_necklesGlob == 0 && dress_hairGlob == 0 && dress_earingGlob == 0 &&
        dress_dressGLob == 0 && dress_bindiGlob == 0 && dress_tikkaGlob == 0 &&
        dress_hanobjectGlob == 0) {
        for (std::string* name : {&thumbHair, &thumbNecklace, &thumbEaring, &thumbDress,
                                  &thumbBindi, &thumbTikko, &thumbHand_object}) {
            name->clear();
        }
    }

    // The page must be open first: checkSelected passes over thumbnails at scale 0.
    showPage(1, true);
    checkSelected();
    m_thumbnails.sideDown->setScale(m_layout.rx, m_layout.ry);
    m_thumbnails.sideUp->setScale(m_layout.rx, m_layout.ry);
    m_thumbnails.sideUp->setOpacity(150);
    return true;
}

// Needs the window ratios in m_layout. The character gets a layer of her own, so she can be moved
// apart from the controls, which are children of the scene's layer.
void SimpleCharacterDressUp::setCharacter() {
    const float I2 = 2.0f * float(I5_Height);
    m_controls.characterLayer = engine::Layer::create();
    addChild(m_controls.characterLayer, 10);
    m_character.buildCharacter(m_controls.characterLayer, m_layout.rx, m_layout.ry, {});
    // Taken before any eye movement, since Eye_Rotate counts from this point.
    m_progress.lensRest = m_character.eyeLenses->position();
    thumbHair = getFormatedString("dressup_Hair_Thumb_%d.png", character_hair);

    const Placer p{this, m_layout.rx, m_layout.ry};
    m_controls.homeButton = p.control("menu.png", 180, 930 + I2, 10);
    m_controls.doneButton = p.control("done.png", isIphone5 ? 610 : 630, 961 + I2, 10);
    m_buttons.hairButton = p.control("Hair.png", 80, 771 + kColumnLift + I2, 4);
    m_buttons.necklaceButton = p.control("Necklace.png", 78, 638 + kColumnLift + I2, 4);
    m_buttons.earringButton = p.control("Earring.png", 77, 507 + kColumnLift + I2, 4);
    m_buttons.dressButton = p.control("Dress.png", 79, 376 + kColumnLift + I2, 4);
    m_buttons.bindiButton = p.control("Bindi.png", 80, 246 + kColumnLift + I2, 4);
    m_buttons.tikkaButton = p.control("Tikko.png", 80, 771 + kColumnLift + I2, 4);
    // Shares the hair button's place, so only one of the two should be in view at a time.
    m_buttons.tikkaButton->setScale(0);

    m_controls.columnDown = p.control("Down.png", 76, 130 + kColumnLift + I2, 4);
    m_controls.columnUp =
        p.control(isIphone5 ? "UP1.png" : "UP.png", 77, 891 + kColumnLift + I2, 4);
    m_controls.columnUp->setOpacity(150);
    m_thumbnails.sidePanel = p.control("dressup_Side_Panel.png", 695, 537 + I2, 15);
    m_thumbnails.sidePanel->setScale(0);
    m_thumbnails.sideDown = p.control(isIphone5 ? "Down1.png" : "Down.png", 716, 187 + I2, 15);
    m_thumbnails.sideDown->setScale(0);
    m_thumbnails.sideUp = p.control("UP1.png", 716, 904 + I2, 15);
    m_thumbnails.sideUp->setScale(0);
    if (isIphone5) {
        // The same 42 design units that slotOf takes off on tall screens, so panel and thumbnails
        // stay in line.
        for (engine::Sprite* s :
             {m_thumbnails.sidePanel, m_thumbnails.sideDown, m_thumbnails.sideUp}) {
            s->setPosition(s->position().x, s->position().y - 42 * m_layout.ry);
        }
    }

    placeItemSlots();

    m_controls.columnDown->setOpacity(255);
    m_controls.columnUp->setOpacity(150);
    if (isIphone5) m_controls.characterLayer->setPosition(0, -45 * m_layout.ry);
    checkSelected();
}

// The side panel's thumbnails and their stars, all hidden until a column opens.
void SimpleCharacterDressUp::placeItemSlots() {
    // Must run before setsubtoolPos, showPage and stopThumbs, which use the thumbnails without a
    // null test. Indices start at 1 to equal the item numbers.
    const Placer p{this, m_layout.rx, m_layout.ry};
    for (int n = 1; n <= kItems; ++n) {
        m_thumbnails.thumbIdentity[n] = getFormatedString("DV_Necklace_Thumb_%d.png", n);
        const engine::Vec2 slot = slotOf(n);
        m_thumbnails.thumbs[n] =
            createSprite(this, m_thumbnails.thumbIdentity[n], p.at(slot.x, slot.y), 16);
        m_thumbnails.thumbs[n]->setTag(n);
        m_thumbnails.thumbs[n]->setScale(0);
    }
    for (int n = 1; n <= kItems; ++n) {
        // Stars 1 and 11 have no place of their own: they stay at the layer's origin, where a
        // shown star would sit half off the window's corner, so they are never drawn.
        const bool placed = n >= 2 && n <= 10;
        const engine::Vec2 place = placed ? p.at(slotOf(n).x, slotOf(n).y) : engine::Vec2{0, 0};
        m_thumbnails.stars[n] = createSprite(this, "DV_Star_particle.png", place, 16);
        m_thumbnails.stars[n]->setScale(0);
        // Scale 0 alone would not do: fun_set_scale gives star 1 a real scale with page 1 and star
        // 11 with page 4.
        m_thumbnails.stars[n]->setVisible(placed);
    }
}

// Gives design coordinates of one of three places that repeat on each page: items 1, 4, 7 and 10
// share the top, and item 5 gives (5 - 1) % 3 = 1, the middle. With I2 at 88 and the drop of 42,
// the top is 738 - 42 + 88 = 784.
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
    // Page 2 is items 4 to 6; page 4 starts at 10 and is cut off at kItems. Other pages are not
    // touched, and as all use the same places, the old page must be hidden with `shown` false.
    for (int n = 3 * (p - 1) + 1; n <= 3 * p && n <= kItems; ++n) {
        m_thumbnails.thumbs[n]->setScale(shown ? m_layout.rx : 0, shown ? m_layout.ry : 0);
    }
}

void SimpleCharacterDressUp::mark(engine::Node* thumb) {
    thumb->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.4f, 10), engine::RotateTo::create(0.4f, -10))));
}

void SimpleCharacterDressUp::stopThumbs() {
    for (int n = 1; n <= kItems; ++n) {
        m_thumbnails.thumbs[n]->stopAllActions();
        // Stopping an action leaves the node at the angle it had, so it is set upright again.
        m_thumbnails.thumbs[n]->setRotation(0);
    }
}

void SimpleCharacterDressUp::showSlider(bool visible) {
    m_controls.slider->setVisible(visible);
    m_controls.slider->setLocalZOrder(5);
}

// Goes back to a closed state: no thumbnails, page 1, up arrow dimmed, no button swinging. The
// caller then opens a page and starts a button; until then valueChanged ignores the slider.
void SimpleCharacterDressUp::setsubtoolPos() {
    for (int n = 1; n <= kItems; ++n) {
        m_thumbnails.thumbs[n]->setScale(0);
        m_thumbnails.thumbs[n]->stopAllActions();
        m_thumbnails.thumbs[n]->setRotation(0);
    }
    dsubcount = 1;
    m_thumbnails.sideDown->setOpacity(255);
    m_thumbnails.sideUp->setOpacity(150);
    for (int k = 1; k <= kCategories; ++k) {
        // Used without a null test, which holds only while kCategories is no more than the 6 that
        // categoryButton knows.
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
        if (m_thumbnails.thumbs[n]->scaleX() != 0 && m_thumbnails.thumbIdentity[n] == *stored)
            mark(m_thumbnails.thumbs[n]);
    }
}

void SimpleCharacterDressUp::fun_set_scale() {
    for (int n = 1; n <= kItems; ++n) m_thumbnails.stars[n]->setScale(0);
    // For other selectors all stars stay at 0. With dsubcount at 2, stars 4 to 6 appear.
    if (m_progress.starSelector == 2 || m_progress.starSelector == 3 ||
        m_progress.starSelector == 6) {
        if (dsubcount >= 1 && dsubcount <= 4) {
            for (int n = 3 * (dsubcount - 1) + 1; n <= 3 * dsubcount && n <= kItems; ++n) {
                m_thumbnails.stars[n]->setScale(m_layout.rx, m_layout.ry);
            }
        }
    }
    // Each call adds one more twinkle; they end with the scene.
    for (int n = 2; n <= 10; ++n) m_thumbnails.stars[n]->runAction(twinkle());
}

// A slider move counts only for the open category, told by its swinging button. Category 4, the
// dress, takes no colour from the slider.
void SimpleCharacterDressUp::valueChanged(engine::Slider* sender, float) {
    const int k = getCPictoolDress;
    if (k == 4 || k < 1 || k > kCategories) return;
    if (categoryButton(k)->numberOfRunningActions() == 0) return;
    SpriteWithHue* layer = categoryLayer(k);
    if (!layer) return;
    layer->setHue(sender->value());
    // The layer's own hue is stored, not the slider's value, so the global matches what the layer
    // holds. init reads these globals to colour the layers on the next visit.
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
    // The offset counts from the rest place, not the current one, so repeated calls do not add up.
    // A point 400 to the right of the reference moves the lenses 400 times 0.0025 = 1 unit right.
    const engine::Vec2 reference{312 * m_layout.rx, 770 * m_layout.ry};
    m_character.eyeLenses->setPosition(m_progress.lensRest.x + (point.x - reference.x) * 0.0025f,
                                       m_progress.lensRest.y + (point.y - reference.y) * 0.0025f);
}

void SimpleCharacterDressUp::EnableKeyBack() {
    input.enableKeyBack();
}

void SimpleCharacterDressUp::onKeyReleased(engine::KeyCode) {}
