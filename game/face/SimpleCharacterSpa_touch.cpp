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

void SimpleCharacterSpa::hideHome() {
    homeButton->setScale(0);
    sceneNextArrow->setScale(0);
}

void SimpleCharacterSpa::showHome() {
    const float k = isIphone5 ? 1.3f : 1.0f;
    homeButton->setScale(k * sx, k * sy);
    sceneNextArrow->setScale(k * sx, k * sy);
}

void SimpleCharacterSpa::closeEyes() {
    unschedule("eyeAnimation");
    for (engine::Sprite* part : {blinkSprite, eyeliner, eyelashes}) part->stopAllActions();
    blinkSprite->setTexture("EBAni_2.png");
    eyeliner->setVisible(false);
    eyelashes->setVisible(false);
}

void SimpleCharacterSpa::openEyes() {
    schedule([this](float) { eyeAnimation(); }, 3.0f, "eyeAnimation");
    blinkSprite->setTexture("blank.png");
    eyelashes->setVisible(true);
    eyeliner->setVisible(true);
}

bool SimpleCharacterSpa::cucumbersOnEyes() const {
    for (const engine::Sprite* cucumber : {cucumberLeft, cucumberRight}) {
        if (!isIdle(cucumber)) continue;
        if (inside(eyeBallA, cucumber->position()) || inside(eyeBallB, cucumber->position()))
            return true;
    }
    return false;
}

void SimpleCharacterSpa::endTouch() {
    m_touchEnded = true;
    onTouchesEnded(m_touch);
}

bool SimpleCharacterSpa::onTouchesBegan(const engine::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.location);
    previousPoint = touchPoint;
    m_touch = touch;
    m_touchEnded = false;
    const int stage = counter;

    if ((inside(sliceLeft, touchPoint) && sliceLeft->opacity() == kDimmed) ||
        (inside(sliceRight, touchPoint) && sliceRight->opacity() == kDimmed) ||
        (inside(toolMiddle, touchPoint) && dishLocked))
        return true;

    iscorrect = inside(toolLeft, touchPoint) ||
                        (inside(toolMiddle, touchPoint) && toolMiddle->opacity() == 255) ||
                        inside(toolRight, touchPoint) || inside(maskBrush, touchPoint) ||
                        inside(shinerSponge1, touchPoint) || inside(shinerSponge2, touchPoint)
                    ? 1
                    : 0;
    const bool onArrow = inside(prevArrow, touchPoint) || inside(nextArrow, touchPoint);
    if (onArrow)
        iscorrect = 0;
    else if (iscorrect == 1)
        closeEyes();

    if (inside(prevArrow, touchPoint)) stageArrow(false);
    if (inside(nextArrow, touchPoint)) stageArrow(true);
    if (counter != stage) return true;  // a new stage's panel is coming in

    const bool maskStage = stage == 1 || stage == 2 || stage == 4;
    if (inside(maskBrush, touchPoint) && isIdle(maskBrush) && maskStage && maskBrush->isVisible())
        pickBrush();

    touchCucumbers();

    if (inside(toolMiddle, touchPoint) && toolMiddle->opacity() == 255 && stage != 5 &&
        toolMiddle->isVisible()) {
        hideHome();
        playOnce("Tool Entry & Exit 1.mp3");
        toolMiddle->stopActionByTag(kToolBackTag);
        toolMiddle->setLocalZOrder(15);
        getOrder = toolLeft->localZOrder();
        if (toolMiddle->tag() == 1) pickTowel();
        if (toolMiddle->tag() == 5) pickPimpleRemover();
    }

    touchShiners();

    if (inside(toolLeft, touchPoint) && (stage == 3 || stage == 6)) {
        hideHome();
        playOnce("Tool Entry & Exit 1.mp3");
        getOrder = 7;
        if (toolLeft->tag() == 4) pickSteamer();
    } else if (inside(toolRight, touchPoint) && isIdle(busyTimer)) {
        hideHome();
        playOnce("Tool Entry & Exit 1.mp3");
        getOrder = 7;
        toolRight->stopActionByTag(kToolBackTag);
        if (toolRight->tag() == 2) pickShower();
        if (toolRight->tag() == 6) pickTweezers();
    }

    if (inside(homeButton, touchPoint) && isIdle(voiceTimer)) {
        homeButton->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.5f),
                                                       engine::ScaleTo::create(0.1f, 1.0f),
                                                       engine::DelayTime::create(100.0f)));
        // Also keeps a second tap from asking for another advertisement.
        voiceTimer->runAction(engine::DelayTime::create(10.0f));
        Director::shared().audio().stopAllEffects();
        playOnce("tap button.mp3");
        leaveForSelectionScreen(this);
    }
    return true;
}

void SimpleCharacterSpa::onTouchesMoved(const engine::Touch& touch) {
    previousPoint = touchPoint;
    touchPoint = convertToNodeSpace(touch.location);
    m_touch = touch;
    switch (whatToMove) {
        case 23:
        case 24:
        case 25:
            if (maskBrush->isVisible()) dragBrush();
            break;
        case 2:
            washCucumbers();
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

void SimpleCharacterSpa::onTouchesEnded(const engine::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.location);
    toolMiddle->setLocalZOrder(7);
    if (whatToMove != 0) {
        releaseBrush();
        cucumberCompletion();
        releaseCucumbers();
        switch (whatToMove) {
            case 1:
                if (toolMiddle->tag() == 1 && counter != 5) releaseTowel();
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
        whatToMove = 0;
        showerSpray->stopAllActions();
        steamEffect->setScale(0);
        showerSpray->setScale(0);
        glowEffect->setPosition(243 * sx, 236 * sy - 3 * float(I5_Height));
        glowEffect->setScale(0);
        sparkleEffect->setPosition(613 * sx, 240 * sy - 3 * float(I5_Height));
        sparkleEffect->setScale(0);
        eyeMarkerLeft->setVisible(false);
        eyeMarkerRight->setVisible(false);
        eraserStamp->setPosition(232 * sx, 200 * sy - 3 * float(I5_Height));
    }
    showStageResults();
    if (cucumbersOnEyes()) iscorrect = 0;
    if (iscorrect == 1) openEyes();
    completionTest();
    iscorrect = 0;
    showHome();
    engine::logDebug(kTag, "posx*%0.f,posy*%0.f", double(touchPoint.x), double(touchPoint.y));
    cucumberStageBlocked = false;
}
