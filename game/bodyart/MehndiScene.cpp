// The mehndi scene's structure: entry, the bottom panel and the input switches.

#include "bodyart/MehndiScene.h"

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "bodyart/NewCharacterReset.h"
#include "face/AppearanceState.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "nodes/Slider.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"
#include "toolkit/SpriteWithHue.h"

using engine::Director;

namespace {

// Design height of the frames and buttons before I5_Height is taken off: with I5_Height at 44 they
// sit at 163.
constexpr float kPanelY = 207;
// Page one steps by 141 from the none button at x 103 (103 + 141 = 244), so the button takes the
// first of five places.
constexpr float kPageOneX[4] = {244, 385, 526, 667};
// Without the none button, four frames have the row to themselves, 150 apart.
constexpr float kOtherPagesX[4] = {165, 315, 465, 615};

}  // namespace

// Only a reference is kept, so the variant must outlive the scene.
MehndiScene::MehndiScene(const MehndiVariant& variant) : m_variant(variant) {}

MehndiScene::~MehndiScene() = default;

bool MehndiScene::init() {
    if (!Layer::init()) return false;
    const BodyArtLayout layout = enterBodyArtScene();
    const float fx = layout.fx, fy = layout.fy, I = layout.I;
    const auto at = [&layout](engine::Vec2 p) { return layout.at(p); };

    demoClass::ZentPromotion_HideMoreButton();
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    GoogleAnalytics::sendScreen(m_variant.screenName);

    // Starts at scale 0, so it exists but can't be seen when the scene opens.
    m_nodes.slider =
        addHueSlider(this, {739 * fx, 613 * fy}, 90,
                     [this](engine::Slider* sender, float value) { valueChanged(sender, value); });
    m_nodes.slider->setScale(0);

    Touch_Method(1.0f);
    scheduleOnce([this](float) { startVocal(); }, 1.0f, "startVocal");

    m_nodes.bg = createSprite(this, "handMehdiBg.png", 384 * fx, 512 * fy, 0);
    m_nodes.limb = createSprite(this, m_variant.limb, at(m_variant.limbPosition), 0);
    // Empty when the first design's picture is missing: the designs still show on it.
    m_nodes.design = createHueLayer(m_variant.firstDesign);
    m_nodes.design->setPosition(at(m_variant.firstDesignPosition));
    m_nodes.design->setScale(fx, fy);
    // Hidden because no design is chosen yet: selectedDesign starts at 0.
    m_nodes.design->setVisible(false);
    addChild(m_nodes.design, 0);
    m_nodes.nail = createSprite(this, m_variant.nail, at(m_variant.nailPosition), 0);
    m_nodes.paintDefault =
        createSprite(this, m_variant.paintDefault, at(m_variant.paintDefaultPosition), 0);

    // The panel must be built before resetBottomPanel, which uses its buttons and frames without
    // null checks.
    createBottomPanel();
    m_progress.pageNo = 1;
    m_progress.isPanelShown = true;
    resetBottomPanel();

    // The home button sits I above its place, not below.
    m_nodes.homeButton = createSprite(this, "menu.png", 80 * fx, (920 + I) * fy, 0);

    // The whole layer is squeezed to 0.8 of its height; the background's extra 1.3 more than makes
    // up for it (0.8 × 1.3 = 1.04), so it isn't left short.
    if (isIphone5) {
        setScaleY(scaleY() * 0.8f);
        m_nodes.bg->setScaleY(m_nodes.bg->scaleY() * 1.3f);
    }

    input.listen(this, 1.0f);
    return true;
}

void MehndiScene::createBottomPanel() {
    const float fx = designScaleX(), fy = designScaleY();
    const float y = (kPanelY - float(I5_Height)) * fy;
    m_nodes.bottomPanel = engine::Layer::create();
    addChild(m_nodes.bottomPanel);

    m_nodes.panelPicture =
        createSprite(m_nodes.bottomPanel, "HMpanel.png", 387 * fx, (210 - float(I5_Height)) * fy);
    m_nodes.preButton = createSprite(m_nodes.bottomPanel, "HMpre.png", 21 * fx, y);
    m_nodes.nextButton = createSprite(m_nodes.bottomPanel, "HMnext.png", 749 * fx, y);
    // Design 6 has slot (6 - 1) % 4 = 1 and, being past page one, stands at x 315. Frames of
    // different pages share the same places, so only one page may be shown at a time.
    for (int i = 1; i <= kDesigns; ++i) {
        const int slot = (i - 1) % 4;
        const float x = i <= 4 ? kPageOneX[slot] : kOtherPagesX[slot];
        m_nodes.frames[i] = createSprite(m_nodes.bottomPanel, "HMbutton.png", x * fx, y);
        m_nodes.frames[i]->setScale(0);
        const engine::Size box = m_nodes.frames[i]->contentSize();
        // The thumbnail is a child of its frame, so it is placed from the frame's own box and
        // shrinks and grows with it.
        m_nodes.thumbs[i] =
            createSprite(m_nodes.frames[i], getFormatedString(m_variant.thumbPattern, i),
                         box.width / 2 * fx, (box.height / 2 - m_variant.thumbDrop) * fy);
    }
    m_nodes.noneButton = createSprite(m_nodes.bottomPanel, "HMnone.png", 103 * fx, y);
    m_nodes.noneButton->setScale(0);

    // A child of the scene, not of the panel, so moving or hiding the panel leaves the toggle in
    // place.
    m_nodes.panelToggle = createSprite(this, "HMpanelShow.png", m_variant.togglePosition.x * fx,
                                       (m_variant.togglePosition.y - float(I5_Height)) * fy);
}

// Shrinks everything for 0.2 s, then grows the current page. The page's own frames get both
// actions at once; the delay in the second keeps the two from driving the scale together.
void MehndiScene::resetBottomPanel() {
    m_nodes.noneButton->runAction(engine::ScaleTo::create(0.2f, 0));
    for (int i = 1; i <= kDesigns; ++i)
        m_nodes.frames[i]->runAction(engine::ScaleTo::create(0.2f, 0));
    // A page outside 1–5 would index past the frames; it leaves them all shrunk and the arrows and
    // held pictures unchanged.
    if (m_progress.pageNo < 1 || m_progress.pageNo > 5) return;

    const auto showLater = [] {
        return engine::Sequence::create(engine::DelayTime::create(0.2f),
                                        engine::ScaleTo::create(0.2f, 1.0f));
    };
    // The page's designs are full-window pictures: held while it shows, so that where pictures
    // are decoded ahead a tap finds its design decoded.
    std::vector<std::string> designs;
    // Page 3 covers designs 4 × 2 + 1 = 9 to 12.
    for (int i = 4 * (m_progress.pageNo - 1) + 1; i <= 4 * m_progress.pageNo; ++i) {
        m_nodes.frames[i]->runAction(showLater());
        designs.push_back(getFormatedString(m_variant.designPattern, i));
    }
    // The assignment also drops the references held for the previous page.
    pageDesigns = askForPictures(designs);
    if (m_progress.pageNo == 1) m_nodes.noneButton->runAction(showLater());
    // The arrows are only dimmed at the first and last page; this doesn't disable them.
    m_nodes.preButton->setOpacity(m_progress.pageNo == 1 ? 150 : 255);
    m_nodes.nextButton->setOpacity(m_progress.pageNo == 5 ? 150 : 255);
}

// Run by the one-second timer set in init; startVocalId stays 0 until then.
void MehndiScene::startVocal() {
    m_progress.startVocalId = unsigned(
        Director::shared().audio().playEffect(m_variant.startVoice, false, 1.0f, 0.0f, 1.0f));
}
