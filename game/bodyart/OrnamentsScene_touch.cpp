// The ornaments scene's touch flow: the side panel controls, the category buttons, the item
// frames, the applied sticker's drag, turn and pinch, and the celebration.

#include <algorithm>
#include <cmath>

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bodyart/OrnamentsScene.h"
#include "nodes/Slider.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SceneToolkit.h"
#include "toolkit/SpriteWithHue.h"

using engine::Director;

namespace {

// Shrinks a node to 0.8 and brings it back to 1.0, 0.4 seconds in all. The end scale is absolute,
// so the pulse suits nodes that rest at scale 1. While it runs the node has a running action,
// which onTouchesBegan reads as "still busy" for the page and none buttons.
engine::Sequence* pressPulse() {
    return engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.8f),
                                    engine::ScaleTo::create(0.2f, 1.0f));
}

// By the three lowest bits of a random draw; 1 and 5 share a voice.
constexpr const char* kAppreciation[8] = {
    "GREAT .mp3",       "FANTASTIC .mp3", "PERFECT .mp3", "VERY NICE .mp3",
    "I LOVE THIS .mp3", "FANTASTIC .mp3", "WOW .mp3",     "TERRIFIC .mp3",
};

}  // namespace

void OrnamentsScene::tapButton() {
    playOnce("Other button.mp3");
}

// Masking with 7 keeps the index inside the eight entries whatever the draw: 13 & 7 is 5, which
// gives "FANTASTIC .mp3". Static use from StickerView is why it takes the draw as an argument.
const char* OrnamentsScene::appreciationVoice(unsigned int draw) {
    return kAppreciation[draw & 7];
}

void OrnamentsScene::apperication() {
    playOnce(appreciationVoice(gameRandom()));
}

void OrnamentsScene::onTouchesBegan(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) return;
    for (const engine::Touch& t : touches) fingers[t.id] = t;
    location = convertToNodeSpace(touches.front().location);
    // Counts begin events, not fingers: two fingers landing in one event add 1. The one-finger
    // drag in onTouchesMoved needs exactly 1 here, and onTouchesEnded sets it back to 0.
    ++m_progress.touchCount;
    const bool panelShown =
        m_nodes.sidePanel->scaleX() == 1.0f && m_nodes.sidePanel->scaleY() == 1.0f;

    // A page button answers at full opacity, with no pulse running and with the panel at full
    // scale. The pulse check drops a second tap within 0.4 seconds, so a quick double tap turns
    // one page.
    if (hits(m_nodes.preButton, location) && m_nodes.preButton->opacity() == 255 &&
        m_nodes.preButton->numberOfRunningActions() == 0 && panelShown) {
        tapButton();
        m_nodes.preButton->runAction(pressPulse());
        --m_progress.pageNo;
        resetSidePanel();
    } else if (hits(m_nodes.nextButton, location) && m_nodes.nextButton->opacity() == 255 &&
               m_nodes.nextButton->numberOfRunningActions() == 0 && panelShown) {
        tapButton();
        m_nodes.nextButton->runAction(pressPulse());
        ++m_progress.pageNo;
        resetSidePanel();
    } else if (hits(m_nodes.noneButton, location) &&
               m_nodes.noneButton->numberOfRunningActions() == 0) {
        // Category 3 has no single picture to take off, so the pointer stays null and the none
        // button does nothing there.
        SpriteWithHue* shown = m_progress.category == 2   ? m_nodes.ring
                               : m_progress.category == 1 ? m_nodes.anklet
                                                          : nullptr;
        // Taking an item off hides its picture and the slider and sets the selection to 0, the
        // value sliderForCategory reads as "nothing chosen". As in chooseItem, the selection is
        // stored before the two refresh calls.
        if (shown && shown->isVisible()) {
            m_nodes.slider->setScale(0);
            tapButton();
            m_nodes.noneButton->runAction(pressPulse());
            shown->setVisible(false);
            (m_progress.category == 2 ? m_progress.selectedRing : m_progress.selectedAnklet) = 0;
            GliterPosition();
            selectingEffectsSidePanel();
        }
    } else if (hits(m_nodes.appliedSticker, location)) {
        // The sticker comes last in the chain, so a panel control lying over it wins the touch.
        // The flag is what lets onTouchesMoved act, and the lift of one finger clears it.
        m_progress.isStickerDrag = true;
    }

    // Tested apart from the chain above, so a touch that took one of its branches can still choose
    // a category. The first button hit ends the loop.
    for (int n = 1; n <= 3; ++n) {
        if (!hits(m_nodes.categoryButtons[n], location)) continue;
        chooseCategory(n);
        break;
    }

    for (int n = 1; n <= kFrames; ++n) {
        if (!hits(m_nodes.frames[n], location)) continue;
        // Read again rather than taken from panelShown, because chooseCategory may have just set
        // the panel's scale to 0 or 1 in this same touch.
        const bool shown =
            m_nodes.sidePanel->scaleX() == 1.0f && m_nodes.sidePanel->scaleY() == 1.0f;
        if (!shown || m_nodes.panelPicture->numberOfRunningActions() != 0) continue;
        chooseItem(n);
        break;
    }
}

// Categories 1 and 2 open the side panel with their items; 3 closes it and leads to the popup. The
// prompt of the previous choice is stopped first so that two voices don't overlap.
void OrnamentsScene::chooseCategory(int n) {
    tapButton();
    Director::shared().audio().stopEffect(int(m_progress.voiceId));
    m_nodes.bg->stopAllActions();
    if (n == 3) {
        m_nodes.appliedSticker->setVisible(false);
        m_nodes.sidePanel->setScale(0);
        m_nodes.categoryButtons[3]->runAction(pressPulse());
        Touch_Method(0.4f);
        askForPopupPictures();
        // The delay equals the length of the button's pulse (0.2 + 0.2 seconds), so the press is
        // seen to finish before the popup opens. The pictures are asked for beforehand to use that
        // time.
        scheduleOnce([this](float) { popup(); }, 0.4f, "popup");
        m_progress.category = 3;
    } else {
        m_nodes.sidePanel->setScale(1);
        m_progress.pageNo = 1;
        // Must be set before sliderForCategory, which reads the category to pick the stored
        // selection and value.
        m_progress.category = n;
        sliderForCategory();
        Director::shared().audio().stopEffect(int(m_progress.voiceId));
        // The id is kept so that the next category choice can cut this prompt short.
        m_progress.voiceId = unsigned(Director::shared().audio().playEffect(
            n == 2 ? "Select a nice ring.mp3" : "Select a stylish anklet.mp3", false, 1.0f, 0.0f,
            1.0f));
        resetSidePanel();
        selectingEffectsSidePanel();
    }
    selectingEffectsBottomPanel();
}

// Shows the slider at the hue value stored for the current category, or hides it by scale 0 while
// nothing is chosen there. Anything but category 1 is treated as rings, so call it with the
// category at 1 or 2.
void OrnamentsScene::sliderForCategory() {
    const int selected =
        m_progress.category == 1 ? m_progress.selectedAnklet : m_progress.selectedRing;
    if (selected == 0) {
        m_nodes.slider->setScale(0);
    } else {
        m_nodes.slider->setScale(1);
        m_nodes.slider->setValue(m_progress.category == 1 ? m_progress.ankletValue
                                                          : m_progress.ringValue);
    }
}

// Puts item n on the limb: records the choice, resets the slider, fires the burst and then changes
// the picture. Outside categories 1 and 2 it returns before touching any state.
void OrnamentsScene::chooseItem(int n) {
    if (m_progress.category != 1 && m_progress.category != 2) return;
    // A delay that changes nothing to look at: it gives panelPicture a running action, and
    // onTouchesBegan refuses further frames until it ends 0.4 seconds later.
    m_nodes.panelPicture->runAction(engine::DelayTime::create(0.4f));
    tapButton();
    if (m_variant.popsAndChecksOnChoice) m_nodes.frames[n]->runAction(pressPulse());

    const bool rings = m_progress.category == 2;
    (rings ? m_progress.done2 : m_progress.done1) = true;
    // Comes after the done flag is set, since phaseDone reads it; the other way round, the choice
    // that completes the set would not count.
    if (m_variant.popsAndChecksOnChoice) phaseDone();
    m_nodes.slider->setScale(1);
    // Each newly chosen item starts from 0.2, whatever value the slider had for the item before
    // it.
    m_nodes.slider->setValue(0.2f);
    (rings ? m_progress.selectedRing : m_progress.selectedAnklet) = n;
    GliterPosition();
    ParticleSetup* burst = ParticleSetup::create();
    addChild(burst, 100);
    selectingEffectsSidePanel();
    SpriteWithHue* picture = rings ? m_nodes.ring : m_nodes.anklet;
    burst->ResetParticle(false, picture ? picture->position() : engine::Vec2{0, 0}, 0);
    apperication();
    // The choice is already recorded and the burst started by now; without a picture just the
    // drawing part is skipped.
    if (!picture) {
        engine::logDebug("OrnamentsScene", "no picture to show item %d of category %d on", n,
                         m_progress.category);
        return;
    }
    picture->setVisible(true);
    picture->setTexture(
        getFormatedString(rings ? m_variant.ringPattern : m_variant.anklePattern, n));
    // The height offset comes off y before scaling, and x has none. With both design scales at 0.5
    // and I5_Height at 40, a place of (300, 400) becomes (150, 180). Without a ringPlace function
    // the ring stays where it is.
    if (rings && m_variant.ringPlace) {
        const engine::Vec2 p = m_variant.ringPlace(n);
        picture->setPosition(p.x * designScaleX(), (p.y - float(I5_Height)) * designScaleY());
    }
}

// Turns the hue of the current category's picture and remembers the value, which sliderForCategory
// puts back on a later visit. The value is stored even when there is no picture.
void OrnamentsScene::valueChanged(engine::Slider* sender, float) {
    if (m_progress.category == 2) {
        if (m_nodes.ring) m_nodes.ring->setHue(sender->value());
        m_progress.ringValue = sender->value();
    } else if (m_progress.category == 1) {
        if (m_nodes.anklet) m_nodes.anklet->setHue(sender->value());
        m_progress.ankletValue = sender->value();
    }
}

void OrnamentsScene::onTouchesMoved(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) return;
    for (const engine::Touch& t : touches) fingers[t.id] = t;
    location = convertToNodeSpace(touches.front().location);
    if (!m_progress.isStickerDrag) return;

    // Every finger that is down, in finger order, as one move event of a device lists them.
    std::vector<engine::Touch> event;
    // The event lists the fingers that moved, so resting ones are added from the map with their
    // previous place set to the present one. Say A once went from x 0 to 10 and rests while B goes
    // from 110 to 120: the gap grows from 100 to 110, a ratio of 1.1. With A's old previous place
    // it would come out as 110 to 110, no pinch at all.
    for (const auto& [id, t] : fingers) {
        engine::Touch finger = t;
        bool moved = false;
        for (const engine::Touch& m : touches) moved = moved || m.id == id;
        if (!moved) finger.previousLocation = finger.location;
        event.push_back(finger);
    }
    if (event.size() == 2) {
        twoFingerTurnAndPinch(event[0], event[1]);
    } else if (m_progress.touchCount == 1) {
        // Its centre stays in the window: dragged off, it could never be taken again.
        const engine::Node* parent = m_nodes.appliedSticker->parent();
        const engine::Size win = Director::shared().winSize();
        // The window's corners are taken into the parent's space, where setPosition works. The min
        // and max below keep the bounds in order even if that space is mirrored, as std::clamp
        // requires.
        const engine::Vec2 a = parent->convertToNodeSpace({0, 0});
        const engine::Vec2 b = parent->convertToNodeSpace({win.width, win.height});
        const engine::Vec2 at = parent->convertToNodeSpace(convertToWorldSpace(location));
        m_nodes.appliedSticker->setPosition(
            std::clamp(at.x, std::min(a.x, b.x), std::max(a.x, b.x)),
            std::clamp(at.y, std::min(a.y, b.y), std::max(a.y, b.y)));
    }
}

void OrnamentsScene::twoFingerTurnAndPinch(const engine::Touch& first,
                                           const engine::Touch& second) {
    const engine::Vec2 d = first.location - second.location;
    // Measured in the view (y down), x difference first: with the clockwise node rotation
    // the sticker then turns the way the fingers do.
    const Director& director = Director::shared();
    const engine::Vec2 v =
        director.designToPixel(first.location) - director.designToPixel(second.location);
    // The factor turns radians into degrees; with x first the angle is measured from the y axis,
    // so a difference of (100, 100) gives 45. A jump across 180 does no harm: from 179 to -179 the
    // rotation changes by +358, which looks the same as -2.
    const float angle = std::atan2(v.x, v.y) * 57.29578f;
    // The first event of a gesture just sets the reference angle, so the sticker doesn't jump by
    // whatever angle the fingers landed at.
    if (!isTwoFingerGesture) {
        lastAngle = angle;
        isTwoFingerGesture = true;
    }
    m_nodes.appliedSticker->setRotation(m_nodes.appliedSticker->rotation() - (angle - lastAngle));
    lastAngle = angle;

    const engine::Vec2 before = first.previousLocation - second.previousLocation;
    const float now = std::hypot(d.x, d.y), then = std::hypot(before.x, before.y);
    // Guards the division below. The turn has already been applied and stays.
    if (then <= 0) {
        engine::logDebug("OrnamentsScene", "two fingers on one point: no pinch");
        return;
    }
    // Scales by the change in finger distance since the last event and holds the result between
    // 0.9 and 1.5: at 1.4, a spread from 100 to 110 gives 1.54, cut to 1.5.
    float scale = m_nodes.appliedSticker->scaleX() * (now / then);
    if (scale >= 1.5f) scale = 1.5f;
    if (scale <= 0.9f) scale = 0.9f;
    m_nodes.appliedSticker->setScale(scale);
}

// One finger lifting ends the gesture for all of them: a finger still down moves nothing until a
// new touch begins on the sticker. Clearing isTwoFingerGesture makes the next gesture take a fresh
// reference angle.
void OrnamentsScene::onTouchesEnded(const std::vector<engine::Touch>& touches) {
    for (const engine::Touch& t : touches) fingers.erase(t.id);
    if (!touches.empty()) location = convertToNodeSpace(touches.front().location);
    m_progress.isStickerDrag = false;
    isTwoFingerGesture = false;
    m_progress.touchCount = 0;
}

// Does nothing until all three categories are done, then celebrates and sets the home button
// pulsing without end. It keeps no record of having run, so a later call celebrates again.
void OrnamentsScene::phaseDone() {
    if (!(m_progress.done1 && m_progress.done2 && m_progress.done3)) return;
    ParticleSetup* celebration = ParticleSetup::create();
    addChild(celebration, 150000);
    celebration->ResetParticle(true, {0, 0}, 0);
    playOnce("particle 2.mp3");
    m_nodes.homeButton->runAction(engine::RepeatForever::create(pressPulse()));
}
