// The ornaments scene's structure: entry, the side panel, the bottom bar and the input switches.

#include "bodyart/OrnamentsScene.h"

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "bodyart/NewCharacterReset.h"
#include "face/AppearanceState.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemImage.h"
#include "nodes/SkeletonNode.h"
#include "nodes/Slider.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"
#include "toolkit/SpriteWithHue.h"

using engine::Director;

const char* thumbName[3] = {"", "HOankleshThumb", "HOringThumb"};
const char* thumbName1[3] = {"", "LOankleshThumb", "LOringThumb"};

namespace {

constexpr float kPanelX = 58;
// Frame y by item number; page 1 holds 1–3, page 2 4–7, page 3 8–10.
constexpr float kFrameY[OrnamentsScene::kFrames + 1] = {0,   695, 555, 415, 835, 695,
                                                        555, 415, 835, 695, 555};
constexpr float kCategoryX[4] = {0, 168, 392, 597};

}  // namespace

OrnamentsScene::OrnamentsScene(const OrnamentsVariant& variant) : m_variant(variant) {}

OrnamentsScene::~OrnamentsScene() = default;

bool OrnamentsScene::init() {
    if (!Layer::init()) return false;
    if (isIphone5) I5_Height = 120;
    const float fx = designScaleX(), fy = designScaleY();
    const float I = float(I5_Height);
    const auto at = [&](engine::Vec2 p) { return engine::Vec2{p.x * fx, (p.y - I) * fy}; };
    resetForNewCharacter();

    isPopupOpen = false;
    touchCount = 0;
    demoClass::ZentPromotion_HideMoreButton();
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    GoogleAnalytics::sendScreen(m_variant.screenName);
    whichPhase = m_variant.phase;

    ankletValue = ringValue = 0.2f;
    slider =
        engine::Slider::create("hue_slider.png", "hue_slider.png", "hue_slider_scroll_btn_sel.png");
    slider->setAnchorPoint({0.5f, 1.0f});
    slider->setMinimumValue(0);
    slider->setMaximumValue(6.8f);
    slider->setValue(0.2f);
    slider->setMaximumAllowedValue(6.5f);
    slider->setMinimumAllowedValue(0.2f);
    slider->setPosition(739 * fx, 613 * fy);
    slider->setRotation(90);
    slider->setValueChangedCallback(
        [this](engine::Slider* sender, float value) { valueChanged(sender, value); });
    addChild(slider, 90);
    slider->setScale(0);
    scheduleOnce([this](float) { startVocal(); }, 1.0f, "startVocal");

    bg = createSprite(this, "handMehdiBg.png", 384 * fx, 512 * fy, 0);
    // The category prompt; any category tap stops it before it fires.
    bg->runAction(
        engine::Sequence::create(engine::DelayTime::create(9.2f), engine::CallFunc::create([this] {
                                     Director::shared().audio().stopEffect(int(voiceId));
                                     voiceId = unsigned(Director::shared().audio().playEffect(
                                         "Select a stylish anklet.mp3", false, 1.0f, 0.0f, 1.0f));
                                 })));

    limb = createSprite(this, m_variant.limb, at(m_variant.limbPosition), 0);
    paintDefault =
        createSprite(this, m_variant.paintDefault, at(m_variant.paintDefaultPosition), 0);
    const engine::Vec2 s = m_variant.stickerPosition;
    appliedSticker = createSprite(this, "stickerSilver6.png", s.x * fx,
                                  (m_variant.stickerBelowI ? s.y - I : s.y) * fy, 0);
    appliedSticker->setVisible(false);
    const auto hueSprite = [&](const char* file, engine::Vec2 p) {
        // Empty when the first picture is missing: the items still show on it.
        SpriteWithHue* sprite = createHueLayer(file);
        sprite->setPosition(at(p));
        sprite->setScale(fx, fy);
        sprite->setVisible(false);
        addChild(sprite, 0);
        return sprite;
    };
    anklet = hueSprite("LOankel1.png", m_variant.anklePosition);
    ring = hueSprite("LORing1.png", m_variant.ringPosition);

    createSidePanel();
    pageNo = 1;
    category = 1;
    resetSidePanel();
    createBottomPanel();
    selectingEffectsBottomPanel();

    homeButton = engine::MenuItemImage::create("menu.png", "menu.png", {},
                                               [this](engine::MenuItemImage* b) { onClick(b); });
    homeButton->setTag(kHomeTag);
    homeButton->setScale(fx, fy);
    homeMenu = engine::Menu::createWithItem(homeButton);
    homeMenu->setPosition(193 * fx, (940 + I) * fy);
    addChild(homeMenu, 100000);
    runAction(engine::Sequence::create(
        engine::CallFunc::create([this] { homeButton->setEnabled(false); }),
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this] { homeButton->setEnabled(true); })));

    for (engine::SkeletonNode*& sparkle : sparkles) {
        sparkle = engine::SkeletonNode::create("skeleton.json", "skeleton.atlas");
        sparkle->setScale(fx, fy);
        sparkle->setPosition(kParked);
        addChild(sparkle, 2);
    }

    engine::EventDispatcher& dispatcher = Director::shared().eventDispatcher();
    input.listenForKeys(this, 1.0f);
    touchListener = engine::TouchAllAtOnceListener::create();
    touchListener->onTouchesBegan = [this](const auto& t) { onTouchesBegan(t); };
    touchListener->onTouchesMoved = [this](const auto& t) { onTouchesMoved(t); };
    touchListener->onTouchesEnded = [this](const auto& t) { onTouchesEnded(t); };
    // A cancelled finger is gone as much as a lifted one; the record of fingers down forgets it.
    touchListener->onTouchesCancelled = [this](const auto& t) { onTouchesEnded(t); };
    dispatcher.addListenerWithSceneGraphPriority(touchListener.get(), this);
    demoClass::setMultiTouchOn(true);

    Touch_Method(2.5f);
    if (isIphone5) {
        setScaleY(scaleY() * 0.8f);
        bg->setScaleY(bg->scaleY() * 1.3f);
    }
    return true;
}

void OrnamentsScene::createSidePanel() {
    const float fx = designScaleX(), fy = designScaleY();
    sidePanel = engine::Layer::create();
    addChild(sidePanel);
    panelPicture = createSprite(sidePanel, "HMpanel.png", kPanelX * fx, 620 * fy);
    panelPicture->setRotation(90);
    panelPicture->setScale(0.87f * fx, 0.87f * fy);
    preButton = createSprite(sidePanel, "HMpre.png", kPanelX * fx, 937 * fy);
    preButton->setRotation(90);
    nextButton = createSprite(sidePanel, "HMnext.png", kPanelX * fx, 308 * fy);
    nextButton->setRotation(90);
    noneButton = createSprite(sidePanel, "HMnone.png", kPanelX * fx, 835 * fy);
    noneButton->setScale(0);
    for (int i = 1; i <= kFrames; ++i) {
        frames[i] = createSprite(sidePanel, "LOButton.png", kPanelX * fx, kFrameY[i] * fy);
        frames[i]->setScale(0);
        const engine::Size box = frames[i]->contentSize();
        thumbs[i] = createSprite(frames[i], getFormatedString("LOankleshThumb%d.png", i),
                                 box.width / 2 * fx, box.height / 2 * fy);
    }
}

void OrnamentsScene::resetSidePanel() {
    const float fx = designScaleX(), fy = designScaleY();
    // Frames beyond the category's items stay off screen (the hand has eight anklets).
    const int items = category == 1 ? m_variant.items1 : m_variant.items2;
    for (int i = 1; i <= kFrames; ++i) {
        if (i > items) {
            frames[i]->setPosition(kParked);
        } else {
            frames[i]->setPosition(kPanelX * fx, kFrameY[i] * fy);
        }
    }
    const char* prefix = m_variant.thumbNames[category >= 1 && category <= 2 ? category : 1];
    for (int i = 1; i <= kFrames; ++i) {
        frames[i]->setScale(0);
        thumbs[i]->setTexture(std::string(prefix) + std::to_string(i) + ".png");
    }
    const auto show = [&](int from, int to) {
        for (int i = from; i <= to; ++i) frames[i]->setScale(1);
    };
    if (pageNo == 1) {
        preButton->setOpacity(150);
        nextButton->setOpacity(255);
        noneButton->setScale(1);
        show(1, 3);
    } else if (pageNo == 2) {
        noneButton->setScale(0);
        preButton->setOpacity(255);
        nextButton->setOpacity(255);
        show(4, 7);
    } else if (pageNo == 3) {
        noneButton->setScale(0);
        nextButton->setOpacity(150);
        preButton->setOpacity(255);
        show(8, 10);
    }
}

void OrnamentsScene::createBottomPanel() {
    const float fx = designScaleX(), fy = designScaleY();
    const float y = (196 - float(I5_Height)) * fy;
    bottomPicture = createSprite(this, "HMpanel.png", 387 * fx, (199 - float(I5_Height)) * fy);
    bottomPicture->setScale(0.87f * fx, 0.87f * fy);
    for (int n = 1; n <= 3; ++n) {
        categoryButtons[n] = createSprite(this, getFormatedString(m_variant.bottomPattern, n),
                                          kCategoryX[n] * fx, y);
    }
}

void OrnamentsScene::selectingEffectsSidePanel() {
    for (int i = 1; i <= kFrames; ++i) {
        frames[i]->stopAllActions();
        frames[i]->setRotation(0);
    }
    const int selected = category == 1 ? selectedAnklet : category == 2 ? selectedRing : 0;
    if (selected < 1 || selected > kFrames) return;
    frames[selected]->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.4f, -10), engine::RotateTo::create(0.4f, 10))));
}

void OrnamentsScene::selectingEffectsBottomPanel() {
    for (int n = 1; n <= 3; ++n) {
        categoryButtons[n]->stopAllActions();
        categoryButtons[n]->setScale(1.0f);
    }
    if (category < 1 || category > 3) return;
    categoryButtons[category]->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.4f, 0.8f), engine::ScaleTo::create(0.4f, 1.0f))));
}

void OrnamentsScene::startVocal() {
    voiceId = unsigned(
        Director::shared().audio().playEffect(m_variant.startVoice, false, 1.0f, 0.0f, 1.0f));
}

void OrnamentsScene::onKeyReleased(engine::KeyCode) {}
