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

// Completed with an item number and ".png" in `resetSidePanel`: category 1, item 3 gives
// "HOankleshThumb3.png". The header declares both arrays extern, so they stay outside the unnamed
// namespace.
const char* thumbName[3] = {"", "HOankleshThumb", "HOringThumb"};
const char* thumbName1[3] = {"", "LOankleshThumb", "LOringThumb"};

namespace {

constexpr float kPanelX = 58;
// Frame y by item number; page 1 holds 1–3, page 2 4–7, page 3 8–10.
constexpr float kFrameY[OrnamentsScene::kFrames + 1] = {0,   695, 555, 415, 835, 695,
                                                        555, 415, 835, 695, 555};
// Indexed by category number 1–3; slot 0 is a filler.
constexpr float kCategoryX[4] = {0, 168, 392, 597};

}  // namespace

// The variant is kept by reference, so it must outlive the scene.
OrnamentsScene::OrnamentsScene(const OrnamentsVariant& variant) : m_variant(variant) {}

OrnamentsScene::~OrnamentsScene() = default;

bool OrnamentsScene::init() {
    if (!Layer::init()) return false;
    // Comes before any node is placed, because it settles `I5_Height`, which the layout and
    // `createBottomPanel` both use.
    const BodyArtLayout layout = enterBodyArtScene();
    const float fx = layout.fx, fy = layout.fy, I = layout.I;
    const auto at = [&layout](engine::Vec2 p) { return layout.at(p); };

    m_progress.isPopupOpen = false;
    m_progress.touchCount = 0;
    demoClass::ZentPromotion_HideMoreButton();
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    GoogleAnalytics::sendScreen(m_variant.screenName);
    whichPhase = m_variant.phase;

    // Each category keeps its own slider value, and both start at 0.2.
    m_progress.ankletValue = m_progress.ringValue = 0.2f;
    m_nodes.slider =
        addHueSlider(this, {739 * fx, 613 * fy}, 90,
                     [this](engine::Slider* sender, float value) { valueChanged(sender, value); });
    // Scale 0 is the slider's hidden state. The popup code tests for scale 1 to learn whether the
    // slider was in use.
    m_nodes.slider->setScale(0);
    scheduleOnce([this](float) { startVocal(); }, 1.0f, "startVocal");

    m_nodes.bg = createSprite(this, "handMehdiBg.png", 384 * fx, 512 * fy, 0);
    // The category prompt; any category tap stops it before it fires.
    m_nodes.bg->runAction(engine::Sequence::create(
        engine::DelayTime::create(9.2f), engine::CallFunc::create([this] {
            // `voiceId` holds the voice started last, so stopping it first keeps the start voice
            // from running into this prompt.
            Director::shared().audio().stopEffect(int(m_progress.voiceId));
            m_progress.voiceId = unsigned(Director::shared().audio().playEffect(
                "Select a stylish anklet.mp3", false, 1.0f, 0.0f, 1.0f));
        })));

    m_nodes.limb = createSprite(this, m_variant.limb, at(m_variant.limbPosition), 0);
    m_nodes.paintDefault =
        createSprite(this, m_variant.paintDefault, at(m_variant.paintDefaultPosition), 0);
    const engine::Vec2 s = m_variant.stickerPosition;
    // With `I` 120, a y of 500 becomes 380 when `stickerBelowI` is set and stays 500 otherwise.
    m_nodes.appliedSticker = createSprite(this, "stickerSilver6.png", s.x * fx,
                                          (m_variant.stickerBelowI ? s.y - I : s.y) * fy, 0);
    m_nodes.appliedSticker->setVisible(false);
    const auto hueSprite = [&](const char* file, engine::Vec2 p) {
        // Empty when the first picture is missing: the items still show on it.
        SpriteWithHue* sprite = createHueLayer(file);
        sprite->setPosition(at(p));
        sprite->setScale(fx, fy);
        sprite->setVisible(false);
        addChild(sprite, 0);
        return sprite;
    };
    m_nodes.anklet = hueSprite("LOankel1.png", m_variant.anklePosition);
    m_nodes.ring = hueSprite("LORing1.png", m_variant.ringPosition);

    createSidePanel();
    // Page and category must be set before `resetSidePanel`, which picks the frames and thumbnails
    // from them. The panel must exist by then too, since its nodes are used without null checks.
    m_progress.pageNo = 1;
    m_progress.category = 1;
    resetSidePanel();
    createBottomPanel();
    selectingEffectsBottomPanel();

    m_nodes.homeButton = engine::MenuItemImage::create(
        "menu.png", "menu.png", {}, [this](engine::MenuItemImage* b) { onClick(b); });
    m_nodes.homeButton->setTag(kHomeTag);
    m_nodes.homeButton->setScale(fx, fy);
    m_nodes.homeMenu = engine::Menu::createWithItem(m_nodes.homeButton);
    // Raised by `I` where most nodes are lowered: 940 becomes 1060 when `I` is 120.
    m_nodes.homeMenu->setPosition(193 * fx, (940 + I) * fy);
    addChild(m_nodes.homeMenu, 100000);
    // Home stays disabled for the first second after entry, so an early tap cannot leave the scene
    // while it is still starting.
    runAction(engine::Sequence::create(
        engine::CallFunc::create([this] { m_nodes.homeButton->setEnabled(false); }),
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this] { m_nodes.homeButton->setEnabled(true); })));

    // The loop variable is a reference to the pointer, so the loop fills the array itself. The
    // sparkles wait off screen until `GliterPosition` places them.
    for (engine::SkeletonNode*& sparkle : m_nodes.sparkles) {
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
    // The two-finger turn and pinch of the sticker depend on this.
    demoClass::setMultiTouchOn(true);

    Touch_Method(2.5f);
    if (isIphone5) {
        // On tall screens the whole layer is squeezed to 0.8 of its height. The background is
        // stretched by 1.3 to make up for it: 0.8 × 1.3 = 1.04, slightly more than before.
        setScaleY(scaleY() * 0.8f);
        m_nodes.bg->setScaleY(m_nodes.bg->scaleY() * 1.3f);
    }
    return true;
}

// Builds the panel's nodes once, with the none button and all frames at scale 0. `resetSidePanel`
// decides what is shown and has to follow.
void OrnamentsScene::createSidePanel() {
    const float fx = designScaleX(), fy = designScaleY();
    m_nodes.sidePanel = engine::Layer::create();
    addChild(m_nodes.sidePanel);
    m_nodes.panelPicture = createSprite(m_nodes.sidePanel, "HMpanel.png", kPanelX * fx, 620 * fy);
    m_nodes.panelPicture->setRotation(90);
    m_nodes.panelPicture->setScale(0.87f * fx, 0.87f * fy);
    m_nodes.preButton = createSprite(m_nodes.sidePanel, "HMpre.png", kPanelX * fx, 937 * fy);
    m_nodes.preButton->setRotation(90);
    m_nodes.nextButton = createSprite(m_nodes.sidePanel, "HMnext.png", kPanelX * fx, 308 * fy);
    m_nodes.nextButton->setRotation(90);
    m_nodes.noneButton = createSprite(m_nodes.sidePanel, "HMnone.png", kPanelX * fx, 835 * fy);
    m_nodes.noneButton->setScale(0);
    for (int i = 1; i <= kFrames; ++i) {
        m_nodes.frames[i] =
            createSprite(m_nodes.sidePanel, "LOButton.png", kPanelX * fx, kFrameY[i] * fy);
        m_nodes.frames[i]->setScale(0);
        const engine::Size box = m_nodes.frames[i]->contentSize();
        // Thumbnails are children of their frames, so they hide, move and wiggle with them. The
        // file named here is just a first picture; `resetSidePanel` sets the right one.
        m_nodes.thumbs[i] =
            createSprite(m_nodes.frames[i], getFormatedString("LOankleshThumb%d.png", i),
                         box.width / 2 * fx, box.height / 2 * fy);
    }
}

// Call it after a change of `category` or `pageNo`. It rebuilds the whole state from those two and
// keeps nothing from the page before, except that a page outside 1–3 leaves the arrows and the
// none button as they were.
void OrnamentsScene::resetSidePanel() {
    const float fx = designScaleX(), fy = designScaleY();
    // Frames beyond the category's items stay off screen (the hand has eight anklets).
    const int items = m_progress.category == 1 ? m_variant.items1 : m_variant.items2;
    for (int i = 1; i <= kFrames; ++i) {
        if (i > items) {
            // Parking is needed because `show` below gives a page's frames scale 1 without looking
            // at the item count. With 8 items, page 3 scales up frames 8 to 10, but 9 and 10 lie
            // off screen.
            m_nodes.frames[i]->setPosition(kParked);
        } else {
            m_nodes.frames[i]->setPosition(kPanelX * fx, kFrameY[i] * fy);
        }
    }
    // Category 3 has no thumbnails of its own and falls back to entry 1, which keeps the index
    // inside the three-entry array.
    const char* prefix =
        m_variant
            .thumbNames[m_progress.category >= 1 && m_progress.category <= 2 ? m_progress.category
                                                                             : 1];
    for (int i = 1; i <= kFrames; ++i) {
        m_nodes.frames[i]->setScale(0);
        m_nodes.thumbs[i]->setTexture(std::string(prefix) + std::to_string(i) + ".png");
    }
    const auto show = [&](int from, int to) {
        for (int i = from; i <= to; ++i) m_nodes.frames[i]->setScale(1);
    };
    if (m_progress.pageNo == 1) {
        // Opacity 150 marks an arrow with no page to turn to: the previous one here, the next one
        // on page 3.
        m_nodes.preButton->setOpacity(150);
        m_nodes.nextButton->setOpacity(255);
        m_nodes.noneButton->setScale(1);
        show(1, 3);
    } else if (m_progress.pageNo == 2) {
        // The none button sits at y 835, the place that frame 4 takes on this page and frame 8 on
        // page 3, so it can show on page 1 only.
        m_nodes.noneButton->setScale(0);
        m_nodes.preButton->setOpacity(255);
        m_nodes.nextButton->setOpacity(255);
        show(4, 7);
    } else if (m_progress.pageNo == 3) {
        m_nodes.noneButton->setScale(0);
        m_nodes.nextButton->setOpacity(150);
        m_nodes.preButton->setOpacity(255);
        show(8, 10);
    }
}

void OrnamentsScene::createBottomPanel() {
    const float fx = designScaleX(), fy = designScaleY();
    // The bar is lowered by `I5_Height` before scaling: 196 becomes 76 when it is 120.
    const float y = (196 - float(I5_Height)) * fy;
    m_nodes.bottomPicture =
        createSprite(this, "HMpanel.png", 387 * fx, (199 - float(I5_Height)) * fy);
    m_nodes.bottomPicture->setScale(0.87f * fx, 0.87f * fy);
    for (int n = 1; n <= 3; ++n) {
        m_nodes.categoryButtons[n] = createSprite(
            this, getFormatedString(m_variant.bottomPattern, n), kCategoryX[n] * fx, y);
    }
}

// Stops every frame before starting one, so it can be called again at any time without doubling
// the wiggle. Frames are set upright because a stopped wiggle leaves them tilted.
void OrnamentsScene::selectingEffectsSidePanel() {
    for (int i = 1; i <= kFrames; ++i) {
        m_nodes.frames[i]->stopAllActions();
        m_nodes.frames[i]->setRotation(0);
    }
    // The sticker category has no item in this panel, so it yields 0 and no frame moves.
    const int selected = m_progress.category == 1   ? m_progress.selectedAnklet
                         : m_progress.category == 2 ? m_progress.selectedRing
                                                    : 0;
    if (selected < 1 || selected > kFrames) return;
    m_nodes.frames[selected]->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.4f, -10), engine::RotateTo::create(0.4f, 10))));
}

// Works like the side panel's effect, but with scale: each button goes back to 1 because a stopped
// pulse can leave it as small as 0.8.
void OrnamentsScene::selectingEffectsBottomPanel() {
    for (int n = 1; n <= 3; ++n) {
        m_nodes.categoryButtons[n]->stopAllActions();
        m_nodes.categoryButtons[n]->setScale(1.0f);
    }
    if (m_progress.category < 1 || m_progress.category > 3) return;
    m_nodes.categoryButtons[m_progress.category]->runAction(
        engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.4f, 0.8f), engine::ScaleTo::create(0.4f, 1.0f))));
}

void OrnamentsScene::startVocal() {
    // The id is kept so that the category prompt, the popup or Home can cut this voice short.
    m_progress.voiceId = unsigned(
        Director::shared().audio().playEffect(m_variant.startVoice, false, 1.0f, 0.0f, 1.0f));
}

void OrnamentsScene::onKeyReleased(engine::KeyCode) {}
