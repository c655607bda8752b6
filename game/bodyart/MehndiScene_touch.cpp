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
    return bg->numberOfRunningActions() == 0;
}

void MehndiScene::tapButton() {
    playOnce("Other button.mp3");
}

void MehndiScene::onKeyReleased(engine::KeyCode) {}

void MehndiScene::onTouchesMoved(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
}

void MehndiScene::onTouchesEnded(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
}

bool MehndiScene::onTouchesBegan(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    // The panel layer sits at the origin with scale 1 while shown, so its children's boxes
    // are in the same space as `location`.
    const auto panelAtFullScale = [this] {
        return bottomPanel->scaleX() == 1.0f && bottomPanel->scaleY() == 1.0f;
    };

    if (hits(nextButton, location) && nextButton->opacity() == 255 && isPanelShown && isIdle()) {
        tapButton();
        bg->runAction(engine::DelayTime::create(0.8f));
        nextButton->runAction(pressPulse(0.4f));
        ++pageNo;
        resetBottomPanel();
    } else if (hits(preButton, location) && preButton->opacity() == 255 && isPanelShown &&
               isIdle()) {
        tapButton();
        bg->runAction(engine::DelayTime::create(0.8f));
        preButton->runAction(pressPulse(0.4f));
        --pageNo;
        resetBottomPanel();
    } else if (hits(noneButton, location) && noneButton->numberOfRunningActions() == 0 &&
               panelAtFullScale()) {
        if (design && design->isVisible()) {
            slider->setScale(0);
            slider->setValue(0);
            tapButton();
            selectedDesign = 0;
            noneButton->runAction(pressPulse(0.2f));
            design->setVisible(false);
            selectingEffect();
        }
    } else if (hits(panelToggle, location) && panelToggle->numberOfRunningActions() == 0) {
        tapButton();
        panelToggle->runAction(engine::DelayTime::create(0.2f));
        if (!isPanelShown) {
            isPanelShown = true;
            bottomPanel->setScale(1);
            panelToggle->setTexture("HMpanelShow.png");
        } else {
            isPanelShown = false;
            panelToggle->setTexture("HMpanelHide.png");
            bottomPanel->setScale(0);
        }
    } else if (hits(homeButton, location) && isIdle()) {
        bg->runAction(engine::DelayTime::create(0.8f));
        homeButton->runAction(pressPulse(0.5f));
        tapButton();
        unscheduleAllCallbacks();
        Director::shared().audio().stopEffect(int(startVocalId));
        leaveForSelectionScreen(this);
    }

    // Whatever the controls did. Frames of other pages have scale 0 and an empty box.
    for (int i = 1; i <= kDesigns; ++i) {
        if (!hits(frames[i], location) || !isIdle() || !panelAtFullScale()) continue;
        if (i != selectedDesign) chooseDesign(i);
        break;
    }
    return true;
}

void MehndiScene::chooseDesign(int i) {
    slider->setScale(1.0f);
    slider->setValue(m_variant.sliderStart);
    Director::shared().audio().stopEffect(int(startVocalId));
    tapButton();
    if (design) design->setVisible(true);
    bg->runAction(engine::DelayTime::create(0.4f));
    frames[i]->runAction(pressPulse(0.2f));
    tried[i] = true;
    apperication();
    selectedDesign = i;

    ParticleSetup* burst = ParticleSetup::create();
    addChild(burst, 100);
    const engine::Size win = Director::shared().winSize();
    burst->ResetParticle(false, {win.width * 0.5f, win.height * 0.5f}, 0);
    if (m_variant.extraSound) playOnce(m_variant.extraSound);
    levelDone();

    if (design) {
        design->setTexture(getFormatedString(m_variant.designPattern, i));
        if (m_variant.designPosition) {
            const engine::Vec2 p = m_variant.designPosition(i);
            design->setPosition(p.x * designScaleX(), (p.y - float(I5_Height)) * designScaleY());
        }
    } else {
        engine::logDebug("MehndiScene", "no design picture to show design %d on", i);
    }
    scheduleOnce([this](float) { selectingEffect(); }, 0.4f, "selectingEffect");
}

void MehndiScene::selectingEffect() {
    for (int i = 1; i <= kDesigns; ++i) {
        frames[i]->stopAllActions();
        frames[i]->setRotation(0);
    }
    if (selectedDesign < 1 || selectedDesign > kDesigns) return;
    frames[selectedDesign]->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.4f, -10), engine::RotateTo::create(0.4f, 10))));
}

void MehndiScene::valueChanged(engine::Slider* sender, float) {
    if (design) design->setHue(sender->value());
}

void MehndiScene::apperication() {
    playOnce(kAppreciation[gameRandom() & 7]);
}

void MehndiScene::levelDone() {
    for (int i = 1; i <= kDesigns; ++i) {
        if (!tried[i]) return;
    }
    tried.fill(false);
    ParticleSetup* celebration = ParticleSetup::create();
    addChild(celebration, 150000);
    celebration->ResetParticle(true, {0, 0}, 0);
    playOnce("particle 2.mp3");
    homeButton->runAction(engine::RepeatForever::create(pressPulse(0.4f)));
}
