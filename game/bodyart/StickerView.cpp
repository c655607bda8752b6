// The glitter sticker layer's structure: entry, the panel with the brushes and the stencil,
// the cover canvas and the check points.

#include "bodyart/StickerView.h"

#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bodyart/OrnamentsScene.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "nodes/RenderTexture.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

namespace {

// The entries are pulled in from the include file at compile time. Their order matters: the entry
// at index i belongs to tattoo i + 1.
constexpr std::array<TattooPoints, 10> kTattooPoints{{
#include "bodyart/TattooPoints.inc"
}};

}  // namespace

const std::array<TattooPoints, 10>& tattooPointTable() {
    return kTattooPoints;
}

// Returns null when init fails, after deleting the half-made layer. On success the layer is
// autoreleased, so the caller has to add it to a parent to keep it.
StickerView* StickerView::create() {
    auto* layer = new StickerView();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

StickerView::~StickerView() = default;

// Reads whichPhase, so that must be set before the call. The names have to be kept in step with
// those used in init and createPanelSV.
void StickerView::askForEntryPictures() {
    const bool hand = whichPhase == 8;
    askForPictures({"SVbg.png", hand ? "SVHand.png" : "SVLeg.png", "SVpanel.png",
                    "SVGBbackpart.png", "SVGBinpart.png", "SVSBinpart.png", "SVGBbrush.png",
                    "SVGBuppart.png", "SVGBcap.png", "DummyMove1.png",
                    hand ? "SVHandvisit.png" : "SVlegvisit.png", "dummy.png",
                    "Setting_done-button.png"});
}

// Builds the layer for the globals whichPhase and setStickerNo, which must be set beforehand. A
// phase other than 8 gets the leg pictures. The touch listener is added last, when the nodes its
// handlers use without a null check exist.
bool StickerView::init() {
    if (!Layer::init()) return false;
    scheduleOnce([this](float) { startVocal(); }, 1.0f, "startVocal");
    GoogleAnalytics::sendScreen("Lumisette : StickerView");
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    demoClass::ZentPromotion_HideMoreButton();
    m_progress.isCompleted = false;

    const float fx = designScaleX(), fy = designScaleY();
    const bool hand = whichPhase == 8;
    m_nodes.bg = createSprite(this, "SVbg.png", 384 * fx, 512 * fy, 0);
    // Multiplies the present scale instead of replacing it, so the scale the sprite was created
    // with is kept.
    if (isIphone5) m_nodes.bg->setScaleY(m_nodes.bg->scaleY() * 1.3f);
    m_nodes.limb = createSprite(this, hand ? "SVHand.png" : "SVLeg.png", 384 * fx, 615 * fy, 0);
    createPanelSV();

    const engine::Size win = Director::shared().winSize();
    // May be null; the places that draw into the canvas or clear it test for that first.
    m_nodes.canvas = engine::RenderTexture::create(int(win.width), int(win.height));
    if (m_nodes.canvas) {
        m_nodes.canvas->setPosition(384 * fx, 512 * fy);
        addChild(m_nodes.canvas, 10);
    } else {
        engine::logDebug("StickerView", "no canvas for the cover: rubbing shows nothing");
    }
    // Marks where the latest dab of the brush fell: rub moves it, and hitTest compares its
    // bounding box with the check points.
    m_nodes.probe = createSprite(this, "DummyMove1.png", kParked, -1);
    m_nodes.probe->setScale((fx + fy) / 2);
    m_nodes.probe->setBlendFunc(engine::blend::erase);
    m_nodes.cover =
        createSprite(this, hand ? "SVHandvisit.png" : "SVlegvisit.png", 384 * fx, 613 * fy, 0);
    m_nodes.tattoo = createSprite(this, getFormatedString("stickerGold%d.png", setStickerNo),
                                  397 * fx, 515 * fy, 0);
    // Hidden by scale 0 until takeBrush has drawn the cover; otherwise the finished tattoo would
    // show before any rubbing.
    m_nodes.tattoo->setScale(0);
    // Numbered from 1, with slot 0 left null. The points are invisible because their bounding
    // boxes are what counts, and all 60 must exist before dummyPoints positions them.
    for (int k = 1; k <= kCheckPoints; ++k) {
        m_nodes.checkPoints[k] = createSprite(this, "dummy.png", kParked, 150);
        m_nodes.checkPoints[k]->setVisible(false);
    }
    dummyPoints();
    m_nodes.doneButton = createSprite(this, "Setting_done-button.png", 613 * fx, 900 * fy, 0);
    // Its visibility is also state: onTouchesBegan refuses the brushes once the button shows.
    m_nodes.doneButton->setVisible(false);

    touchListener = engine::TouchOneByOneListener::create();
    touchListener->setSwallowTouches(true);
    // The callbacks hold a bare `this`, so the listener must not fire after the layer is gone.
    touchListener->onTouchBegan = [this](const engine::Touch& t) { return onTouchesBegan(t); };
    touchListener->onTouchMoved = [this](const engine::Touch& t) { onTouchesMoved(t); };
    touchListener->onTouchEnded = [this](const engine::Touch& t) { onTouchesEnded(t); };
    Director::shared().eventDispatcher().addListenerWithSceneGraphPriority(touchListener.get(),
                                                                           this);
    return true;
}

// Builds the panel, the two glitter groups and the stencil. The x values 139 and 672 and the y
// value 259 are repeated in onTouchesEnded, which puts the caps back there, so change them
// together.
void StickerView::createPanelSV() {
    const float fx = designScaleX(), fy = designScaleY();
    const float I = float(I5_Height);
    m_nodes.panel =
        createSprite(this, "SVpanel.png", 384 * fx, ((isIphone5 ? 165 : 120) - I) * fy, 0);
    // Stacks five pictures on one spot. The brush and the cap are handed back through the
    // reference parameters because the touch flow moves and hides them; the other three are left
    // to the tree.
    const auto group = [&](float x, const char* inpart, engine::Sprite*& brush,
                           engine::Sprite*& cap) {
        const engine::Vec2 at{x * fx, (259 - I) * fy};
        createSprite(this, "SVGBbackpart.png", at, 0);
        createSprite(this, inpart, at, 0);
        brush = createSprite(this, "SVGBbrush.png", at, 0);
        createSprite(this, "SVGBuppart.png", at, 0);
        cap = createSprite(this, "SVGBcap.png", at, 0);
    };
    group(139, "SVGBinpart.png", m_nodes.goldBrush, m_nodes.goldCap);
    group(672, "SVSBinpart.png", m_nodes.silverBrush, m_nodes.silverCap);
    m_nodes.stencil = createSprite(this, getFormatedString("stickerWithPapaer%d.png", setStickerNo),
                                   383 * fx, (isIphone5 ? 241 - I : 196) * fy, 0);
}

void StickerView::dummyPoints() {
    m_progress.hit.fill(false);
    // For a number outside the table every point is parked, and hitTest likewise works with a
    // count of 0, so nothing can be hit.
    if (setStickerNo < 1 || setStickerNo > 10) {
        engine::logDebug("StickerView", "no check points for tattoo %d", setStickerNo);
        for (int k = 1; k <= kCheckPoints; ++k) m_nodes.checkPoints[k]->setPosition(kParked);
        return;
    }
    const TattooPoints& table = kTattooPoints[std::size_t(setStickerNo - 1)];
    // pointCount is indexed by the tattoo number itself, unlike the table, which starts at 0 for
    // tattoo 1.
    m_progress.pointCount[std::size_t(setStickerNo)] = table.count;
    const float fx = designScaleX(), fy = designScaleY();
    for (int k = 1; k <= kCheckPoints; ++k) {
        // With a count of 40 and point 12 parked, points 1 to 11 and 13 to 40 are placed; 12 and
        // 41 to 60 go to the parking place.
        if (k <= table.count && k != table.parked) {
            const engine::Vec2 p = table.points[std::size_t(k - 1)];
            m_nodes.checkPoints[k]->setPosition(p.x * fx, p.y * fy);
        } else {
            m_nodes.checkPoints[k]->setPosition(kParked);
        }
    }
    // The probe starts at the same parking place, so without this flag a first tiny move, which
    // leaves the probe there, could count the parked point as hit.
    if (table.parked >= 1 && table.parked <= kCheckPoints)
        m_progress.hit[std::size_t(table.parked)] = true;
}

// Shares voiceId with takeBrush, so this prompt and the brush prompt cut each other off.
void StickerView::startVocal() {
    engine::AudioEngine& audio = Director::shared().audio();
    audio.stopEffect(int(voiceId));
    voiceId = unsigned(audio.playEffect(
        whichPhase == 8 ? "Apply the sticker on the hand.mp3" : "Apply the sticker on the leg.mp3",
        false, 1.0f, 0.0f, 1.0f));
}

void StickerView::touchOn() {
    Director::shared().eventDispatcher().setEnabled(true);
}

// Switches off the whole event dispatcher, not just this layer's listener, so touchOn has to be
// brought about by something other than a touch, such as a timer.
void StickerView::touchOff() {
    Director::shared().eventDispatcher().setEnabled(false);
}

void StickerView::apperication() {
    Director::shared().audio().playEffect(OrnamentsScene::appreciationVoice(gameRandom()), false,
                                          1.0f, 0.0f, 1.0f);
}
