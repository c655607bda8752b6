// The spa's touch flow: one touch routed to the arrows and the tools in a fixed order, the
// drag of the tool in hand, the release steps every tool shares, and the way home.

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "face/SimpleCharacterSpa.h"
#include "face/SimpleCharacterSpa_helpers.h"
#include "nodes/ParticleSystem.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "toolkit/LeaveForSelectionScreen.h"

using engine::Director;
using spa::inside;
using spa::playOnce;

namespace {

constexpr const char* kTag = "SimpleCharacterSpa";

}  // namespace

// Scales both buttons to nothing while a tool is in hand; onTouchesEnded brings them back through
// showHome.
void SimpleCharacterSpa::hideHome() {
    m_controls.homeButton->setScale(0);
    m_controls.sceneNextArrow->setScale(0);
}

void SimpleCharacterSpa::showHome() {
    const float k = isIphone5 ? 1.3f : 1.0f;
    m_controls.homeButton->setScale(k * m_layout.sx, k * m_layout.sy);
    m_controls.sceneNextArrow->setScale(k * m_layout.sx, k * m_layout.sy);
}

void SimpleCharacterSpa::closeEyes() {
    // The timer goes first and the running actions next, since either could replace the closed-eye
    // picture set below.
    unschedule("eyeAnimation");
    for (engine::Sprite* part :
         {m_character.blinkSprite, m_character.eyeliner, m_character.eyelashes})
        part->stopAllActions();
    m_character.blinkSprite->setTexture("EBAni_2.png");
    m_character.eyeliner->setVisible(false);
    m_character.eyelashes->setVisible(false);
}

void SimpleCharacterSpa::openEyes() {
    // Starts the animation every 3 seconds under the same key that closeEyes uses to stop it.
    schedule([this](float) { eyeAnimation(); }, 3.0f, "eyeAnimation");
    m_character.blinkSprite->setTexture("blank.png");
    m_character.eyelashes->setVisible(true);
    m_character.eyeliner->setVisible(true);
}

// One resting cucumber over an eyeball is enough. A moving one is passed over, so a cucumber on
// its way down does not keep the eyes shut.
bool SimpleCharacterSpa::cucumbersOnEyes() const {
    for (const engine::Sprite* cucumber : {m_tools.cucumberLeft, m_tools.cucumberRight}) {
        if (!isIdle(cucumber)) continue;
        if (inside(m_character.eyeBallA, cucumber->position()) ||
            inside(m_character.eyeBallB, cucumber->position()))
            return true;
    }
    return false;
}

// Lets a drag finish itself when its goal is reached, using the last stored touch. Afterwards
// whatToMove is 0, so callers must not rely on it. When the finger really lifts, onTouchesEnded
// runs again but skips the tool part.
void SimpleCharacterSpa::endTouch() {
    m_touchEnded = true;
    onTouchesEnded(m_touch);
}

bool SimpleCharacterSpa::onTouchesBegan(const engine::Touch& touch) {
    m_layout.touchPoint = convertToNodeSpace(touch.location);
    m_layout.previousPoint = m_layout.touchPoint;
    m_touch = touch;
    m_touchEnded = false;
    // Kept because an arrow below may change counter during this call.
    const int stage = counter;

    // Dimmed slices and a locked dish swallow the touch before any tool, arrow or eye reacts.
    if ((inside(m_tools.sliceLeft, m_layout.touchPoint) &&
         m_tools.sliceLeft->opacity() == kDimmed) ||
        (inside(m_tools.sliceRight, m_layout.touchPoint) &&
         m_tools.sliceRight->opacity() == kDimmed) ||
        (inside(m_tools.toolMiddle, m_layout.touchPoint) && m_progress.dishLocked))
        return true;

    // 1 means the finger is on a tool. The eyes then close for the touch, and onTouchesEnded opens
    // them again. The middle tool counts only at full opacity.
    iscorrect = inside(m_tools.toolLeft, m_layout.touchPoint) ||
                        (inside(m_tools.toolMiddle, m_layout.touchPoint) &&
                         m_tools.toolMiddle->opacity() == 255) ||
                        inside(m_tools.toolRight, m_layout.touchPoint) ||
                        inside(m_tools.maskBrush, m_layout.touchPoint) ||
                        inside(m_tools.shinerSponge1, m_layout.touchPoint) ||
                        inside(m_tools.shinerSponge2, m_layout.touchPoint)
                    ? 1
                    : 0;
    // An arrow wins over a tool lying under it, so changing the stage does not close the eyes.
    const bool onArrow = inside(m_controls.prevArrow, m_layout.touchPoint) ||
                         inside(m_controls.nextArrow, m_layout.touchPoint);
    if (onArrow)
        iscorrect = 0;
    else if (iscorrect == 1)
        closeEyes();

    if (inside(m_controls.prevArrow, m_layout.touchPoint)) stageArrow(false);
    if (inside(m_controls.nextArrow, m_layout.touchPoint)) stageArrow(true);
    // Without this return the same touch could go on to grab a tool from the new panel.
    if (counter != stage) return true;  // a new stage's panel is coming in

    const bool maskStage = stage == 1 || stage == 2 || stage == 4;
    if (inside(m_tools.maskBrush, m_layout.touchPoint) && isIdle(m_tools.maskBrush) && maskStage &&
        m_tools.maskBrush->isVisible())
        pickBrush();

    // Checks the stage itself, so no stage test is needed here; the same goes for touchShiners
    // below.
    touchCucumbers();

    if (inside(m_tools.toolMiddle, m_layout.touchPoint) && m_tools.toolMiddle->opacity() == 255 &&
        stage != 5 && m_tools.toolMiddle->isVisible()) {
        hideHome();
        playOnce("Tool Entry & Exit 1.mp3");
        // Cancels the slide home of an earlier release, which would pull the tool from the finger.
        m_tools.toolMiddle->stopActionByTag(kToolBackTag);
        m_tools.toolMiddle->setLocalZOrder(15);
        getOrder = m_tools.toolLeft->localZOrder();
        // One sprite serves for several tools and its tag tells which one it is now. For the
        // pimple remover the tag 5 is also the whatToMove code.
        if (m_tools.toolMiddle->tag() == 1) pickTowel();
        if (m_tools.toolMiddle->tag() == 5) pickPimpleRemover();
    }

    touchShiners();

    // In stage 6 the left sprite belongs to a shiner bottle, already handled by touchShiners, so
    // only tag 4 starts the steamer.
    if (inside(m_tools.toolLeft, m_layout.touchPoint) && (stage == 3 || stage == 6)) {
        hideHome();
        playOnce("Tool Entry & Exit 1.mp3");
        getOrder = 7;
        if (m_tools.toolLeft->tag() == 4) pickSteamer();
    } else if (inside(m_tools.toolRight, m_layout.touchPoint) && isIdle(m_timers.busyTimer)) {
        hideHome();
        playOnce("Tool Entry & Exit 1.mp3");
        getOrder = 7;
        m_tools.toolRight->stopActionByTag(kToolBackTag);
        if (m_tools.toolRight->tag() == 2) pickShower();
        if (m_tools.toolRight->tag() == 6) pickTweezers();
    }

    // While a voice line holds the timer, the home button does not respond.
    if (inside(m_controls.homeButton, m_layout.touchPoint) && isIdle(m_timers.voiceTimer)) {
        m_controls.homeButton->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 0.5f), engine::ScaleTo::create(0.1f, 1.0f),
            engine::DelayTime::create(100.0f)));
        // Also keeps a second tap from asking for another advertisement.
        m_timers.voiceTimer->runAction(engine::DelayTime::create(10.0f));
        // Must come before the tap sound, which it would otherwise cut off.
        Director::shared().audio().stopAllEffects();
        playOnce("tap button.mp3");
        leaveForSelectionScreen(this);
    }
    return true;
}

void SimpleCharacterSpa::onTouchesMoved(const engine::Touch& touch) {
    m_layout.previousPoint = m_layout.touchPoint;
    m_layout.touchPoint = convertToNodeSpace(touch.location);
    m_touch = touch;
    // whatToMove was set by the pick step. With 0, nothing is in hand and the move only updates
    // the touch points.
    switch (whatToMove) {
        case 23:
        case 24:
        case 25:
            if (m_tools.maskBrush->isVisible()) dragBrush();
            break;
        case 2:
            washCucumbers();
            // washCucumbers may have ended the touch and cleared whatToMove. Without this second
            // test the shower would be dragged again right after its release.
            if (whatToMove == 2) dragShower();
            break;
        case 1:
            dragTowel();
            break;
        case 4:
            dragSteamer();
            break;
        case 5:
            if (counter == 3) dragPimpleRemover();
            break;
        case 6:
            dragTweezers();
            break;
        case 33:
        case 34:
            dragCucumber(whatToMove == 33);
            break;
        case 9:
        case 10:
            dragSponge(whatToMove == 9 ? 1 : 2);
            break;
        default:
            break;
    }
}

// Ends a touch, whether the finger lifted or endTouch was called. The tool part runs only with a
// tool in hand; the results, eyes and buttons are brought up to date each time.
void SimpleCharacterSpa::onTouchesEnded(const engine::Touch& touch) {
    m_layout.touchPoint = convertToNodeSpace(touch.location);
    m_tools.toolMiddle->setLocalZOrder(7);
    if (whatToMove != 0) {
        releaseBrush();
        cucumberCompletion();
        // The cucumber codes 33 and 34 have no case in the switch below, so their whole release
        // happens here.
        releaseCucumbers();
        switch (whatToMove) {
            case 1:
                if (m_tools.toolMiddle->tag() == 1 && counter != 5) releaseTowel();
                break;
            case 2:
                releaseShower();
                break;
            case 4:
                releaseSteamer();
                break;
            case 5:
                releasePimpleRemover();
                break;
            case 6:
                releaseTweezers();
                break;
            case 9:
            case 10:
                releaseSponge();
                break;
            default:
                break;
        }
        showHome();
        // Cleared after the release steps, because releaseCucumbers and releaseSponge read it to
        // tell which side was in use.
        whatToMove = 0;
        m_effects.showerSpray->stopAllActions();
        // Effects are switched off by scale, so each pick or drag step has to set its own scale
        // again.
        m_effects.steamEffect->setScale(0);
        m_effects.showerSpray->setScale(0);
        m_effects.glowEffect->setPosition(243 * m_layout.sx,
                                          236 * m_layout.sy - 3 * float(I5_Height));
        m_effects.glowEffect->setScale(0);
        m_effects.sparkleEffect->setPosition(613 * m_layout.sx,
                                             240 * m_layout.sy - 3 * float(I5_Height));
        m_effects.sparkleEffect->setScale(0);
        m_targets.eyeMarkerLeft->setVisible(false);
        m_targets.eyeMarkerRight->setVisible(false);
        m_tools.eraserStamp->setPosition(232 * m_layout.sx,
                                         200 * m_layout.sy - 3 * float(I5_Height));
    }
    showStageResults();
    // The eyes stay closed under a cucumber even if a tool was in hand, so this must come before
    // the test that opens them.
    if (cucumbersOnEyes()) iscorrect = 0;
    if (iscorrect == 1) openEyes();
    completionTest();
    iscorrect = 0;
    showHome();
    engine::logDebug(kTag, "posx*%0.f,posy*%0.f", double(m_layout.touchPoint.x),
                     double(m_layout.touchPoint.y));
    // Cleared last, since releaseCucumbers reads it earlier in this call. The next touch then
    // starts unblocked.
    m_progress.cucumberStageBlocked = false;
}
