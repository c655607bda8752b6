// The mehndi scene's touch flow: the controls, the frame scan and what a new design sets off.

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bodyart/MehndiScene.h"
#include "nodes/Slider.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "toolkit/LeaveForSelectionScreen.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SceneToolkit.h"
#include "toolkit/SpriteWithHue.h"

using engine::Director;

namespace {

// ScaleTo aims at an absolute scale, so a node ends the pulse at 1 whatever its scale was before.
// The whole pulse lasts twice `half`: 0.4 gives 0.8 s.
engine::Sequence* pressPulse(float half) {
    return engine::Sequence::create(engine::ScaleTo::create(half, 0.8f),
                                    engine::ScaleTo::create(half, 1.0f));
}

// By the three lowest bits of a random draw; 3 and 7 share a voice.
constexpr const char* kAppreciation[8] = {
    "Amazing mehndi design.mp3",
    "awesome design.mp3",
    "pretty.mp3",
    "febulous design.mp3",
    "beautiful.mp3",
    "impressive design.mp3",
    "impressive.mp3",
    "febulous design.mp3",
};

}  // namespace

bool MehndiScene::isIdle() const {
    // `bg` doubles as the scene's busy timer. Handlers put an empty DelayTime on it, and until
    // that runs out the page arrows, Home and the design frames refuse touches.
    return m_nodes.bg->numberOfRunningActions() == 0;
}

void MehndiScene::tapButton() {
    playOnce("Other button.mp3");
}

void MehndiScene::onKeyReleased(engine::KeyCode) {}

void MehndiScene::onTouchesMoved(const engine::Touch& touch) {
    // Moving and lifting a finger just record the point. The controls react when a touch begins.
    location = convertToNodeSpace(touch.location);
}

void MehndiScene::onTouchesEnded(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
}

// At most one control of the chain answers a touch, and the frame scan then runs in any case. A
// new control that must not also pick a design has to leave `bg` busy or the panel away from full
// scale.
bool MehndiScene::onTouchesBegan(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    // The panel layer sits at the origin with scale 1 while shown, so its children's boxes
    // are in the same space as `location`.
    const auto panelAtFullScale = [this] {
        return m_nodes.bottomPanel->scaleX() == 1.0f && m_nodes.bottomPanel->scaleY() == 1.0f;
    };

    // An arrow counts only at full opacity. This is the sole limit on `pageNo` here, so the arrow
    // has to be dimmed on the last page.
    if (hits(m_nodes.nextButton, location) && m_nodes.nextButton->opacity() == 255 &&
        m_progress.isPanelShown && isIdle()) {
        tapButton();
        // The 0.8 s delay matches the arrow's pulse (2 × 0.4), so a second tap cannot turn another
        // page while the arrow is still moving.
        m_nodes.bg->runAction(engine::DelayTime::create(0.8f));
        m_nodes.nextButton->runAction(pressPulse(0.4f));
        ++m_progress.pageNo;
        resetBottomPanel();
    } else if (hits(m_nodes.preButton, location) && m_nodes.preButton->opacity() == 255 &&
               m_progress.isPanelShown && isIdle()) {
        tapButton();
        m_nodes.bg->runAction(engine::DelayTime::create(0.8f));
        m_nodes.preButton->runAction(pressPulse(0.4f));
        --m_progress.pageNo;
        resetBottomPanel();
    } else if (hits(m_nodes.noneButton, location) &&
               m_nodes.noneButton->numberOfRunningActions() == 0 && panelAtFullScale()) {
        if (m_nodes.design && m_nodes.design->isVisible()) {
            m_nodes.slider->setScale(0);
            m_nodes.slider->setValue(0);
            tapButton();
            // Cleared before `selectingEffect`, which then stops the wiggle and starts no new one.
            // It also lets the same design be chosen again, as the scan skips the selected number.
            m_progress.selectedDesign = 0;
            m_nodes.noneButton->runAction(pressPulse(0.2f));
            m_nodes.design->setVisible(false);
            selectingEffect();
        }
    } else if (hits(m_nodes.panelToggle, location) &&
               m_nodes.panelToggle->numberOfRunningActions() == 0) {
        tapButton();
        // An empty action that makes the toggle ignore further taps for 0.2 s.
        m_nodes.panelToggle->runAction(engine::DelayTime::create(0.2f));
        if (!m_progress.isPanelShown) {
            m_progress.isPanelShown = true;
            m_nodes.bottomPanel->setScale(1);
            m_nodes.panelToggle->setTexture("HMpanelShow.png");
        } else {
            m_progress.isPanelShown = false;
            m_nodes.panelToggle->setTexture("HMpanelHide.png");
            m_nodes.bottomPanel->setScale(0);
        }
    } else if (hits(m_nodes.homeButton, location) && isIdle()) {
        // Home is guarded by `isIdle` and not by its own actions, because `levelDone` leaves it
        // pulsing without end.
        m_nodes.bg->runAction(engine::DelayTime::create(0.8f));
        m_nodes.homeButton->runAction(pressPulse(0.5f));
        tapButton();
        // Drops a pending `selectingEffect` so it does not fire once the scene is being left.
        unscheduleAllCallbacks();
        Director::shared().audio().stopEffect(int(m_progress.startVocalId));
        leaveForSelectionScreen(this);
    }

    // Whatever the controls did. Frames of other pages have scale 0 and an empty box.
    for (int i = 1; i <= kDesigns; ++i) {
        // The first frame under the finger ends the scan, even when it is already selected. After
        // an arrow or Home tap the fresh delay on `bg` makes every frame fail here.
        if (!hits(m_nodes.frames[i], location) || !isIdle() || !panelAtFullScale()) continue;
        if (i != m_progress.selectedDesign) chooseDesign(i);
        break;
    }
    return true;
}

// Shows design `i` and everything that goes with it. `i` must be 1 to `kDesigns`, as it indexes
// `frames` and `tried` unchecked.
void MehndiScene::chooseDesign(int i) {
    m_nodes.slider->setScale(1.0f);
    m_nodes.slider->setValue(m_variant.sliderStart);
    Director::shared().audio().stopEffect(int(m_progress.startVocalId));
    tapButton();
    // The none button may have hidden the picture, so it is made visible again before it gets its
    // new texture.
    if (m_nodes.design) m_nodes.design->setVisible(true);
    m_nodes.bg->runAction(engine::DelayTime::create(0.4f));
    m_nodes.frames[i]->runAction(pressPulse(0.2f));
    // Has to be marked before `levelDone` runs below, or the last missing design would not
    // complete the set.
    m_progress.tried[i] = true;
    apperication();
    m_progress.selectedDesign = i;

    ParticleSetup* burst = ParticleSetup::create();
    addChild(burst, 100);
    const engine::Size win = Director::shared().winSize();
    burst->ResetParticle(false, {win.width * 0.5f, win.height * 0.5f}, 0);
    if (m_variant.extraSound) playOnce(m_variant.extraSound);
    levelDone();

    if (m_nodes.design) {
        m_nodes.design->setTexture(getFormatedString(m_variant.designPattern, i));
        if (m_variant.designPosition) {
            // The point is lowered in design units and then scaled: y 620 with `I5_Height` 120
            // lands at 500 times the y scale. Without a `designPosition` the picture stays where
            // it is.
            const engine::Vec2 p = m_variant.designPosition(i);
            m_nodes.design->setPosition(p.x * designScaleX(),
                                        (p.y - float(I5_Height)) * designScaleY());
        }
    } else {
        engine::logDebug("MehndiScene", "no design picture to show design %d on", i);
    }
    // Waits for the frame's pulse (2 × 0.2 s) to end. `selectingEffect` stops the actions of all
    // frames, so an earlier call would freeze this one below full scale.
    scheduleOnce([this](float) { selectingEffect(); }, 0.4f, "selectingEffect");
}

// Clears every frame first, so repeated calls never stack wiggles. The rotation is reset because a
// stopped wiggle can leave a frame anywhere between -10 and 10 degrees.
void MehndiScene::selectingEffect() {
    for (int i = 1; i <= kDesigns; ++i) {
        m_nodes.frames[i]->stopAllActions();
        m_nodes.frames[i]->setRotation(0);
    }
    // 0 means no design is chosen, and the frames then stay still.
    if (m_progress.selectedDesign < 1 || m_progress.selectedDesign > kDesigns) return;
    m_nodes.frames[m_progress.selectedDesign]->runAction(
        engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateTo::create(0.4f, -10), engine::RotateTo::create(0.4f, 10))));
}

void MehndiScene::valueChanged(engine::Slider* sender, float) {
    if (m_nodes.design) m_nodes.design->setHue(sender->value());
}

void MehndiScene::apperication() {
    // The mask keeps the index within 0 to 7: a draw of 13 gives 5, "impressive design.mp3".
    playOnce(kAppreciation[gameRandom() & 7]);
}

// Celebrates once designs 1 to `kDesigns` have all been tried; a single untried one ends the
// check.
void MehndiScene::levelDone() {
    for (int i = 1; i <= kDesigns; ++i) {
        if (!m_progress.tried[i]) return;
    }
    // Starts the count afresh, so the next celebration needs the full set again.
    m_progress.tried.fill(false);
    ParticleSetup* celebration = ParticleSetup::create();
    addChild(celebration, 150000);
    celebration->ResetParticle(true, {0, 0}, 0);
    playOnce("particle 2.mp3");
    m_nodes.homeButton->runAction(engine::RepeatForever::create(pressPulse(0.4f)));
}
