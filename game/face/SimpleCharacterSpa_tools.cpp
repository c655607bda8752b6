// The spa's face tools: the steamer, the pimple remover and the tweezers of stage 3, the
// cucumbers of stage 5 (placed on the eyes, washed off with the shower) and the two shiner
// bottles of stage 6.

#include <algorithm>

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "face/SimpleCharacterSpa.h"
#include "face/SimpleCharacterSpa_helpers.h"
#include "nodes/ParticleSystem.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;
using spa::inside;
using spa::meets;
using spa::playOnce;
using spa::touches;

namespace {

// Counts drag moves with the sponge over the face, not seconds. dragSponge compares it with cou,
// which restarts at each pick, so all 150 must come in one hold.
constexpr int kRubsToShine = 150;
// Also a count of touch moves: holding the steamer still over the face adds nothing.
constexpr int kSteamMoves = 150;
// Far outside the stage, so that no finger can land on a sprite put here. This takes the dish
// slices out of play without deleting them.
constexpr engine::Vec2 kParked{100000, 100000};

// Reuses one long-lived particle system instead of creating a new one for each burst. The scale is
// put back to 1 because effects here are switched off by scaling them to 0.
void restart(engine::ParticleSystem* system, engine::Vec2 position) {
    system->resetSystem();
    system->setScale(1);
    system->setPosition(position);
}

}  // namespace

// --- steamer ---

void SimpleCharacterSpa::pickSteamer() {
    m_effects.steamEffect->setScale(0.8f, 1);
    m_effects.steamEffect->setPosition(m_layout.touchPoint.x,
                                       m_layout.touchPoint.y + 230 - 2 * float(I5_Height));
    // From here on onTouchesMoved sends the finger to dragSteamer and onTouchesEnded calls
    // releaseSteamer, until the code is set back to 0.
    whatToMove = 4;
    m_tools.toolLeft->setTexture("Steamer 2.png");
    // isWorking is true while the steam sound may be started. It turns false here and true again
    // in releaseSteamer, so one hold starts the sound once.
    if (isWorking) {
        sid = unsigned(
            Director::shared().audio().playEffect("steam machine.mp3", true, 1.0f, 0.0f, 1.0f));
        isWorking = false;
    }
    // -1 marks finished steaming and is kept. Any other count goes back to zero, so 100 moves, a
    // lift and 100 more do not finish the job: the second hold starts at 0 again.
    if (timer != -1) timer = 0;
}

// Moves the steamer and its cloud with the finger and counts the moves that overlap the face. Off
// the face the count pauses but is not lost while the hold lasts.
void SimpleCharacterSpa::dragSteamer() {
    if (counter != 3) return;
    m_tools.toolLeft->setLocalZOrder(15);
    m_tools.toolLeft->setPosition(m_layout.touchPoint);
    m_effects.steamEffect->setPosition(m_layout.touchPoint.x,
                                       m_layout.touchPoint.y + 230 - 2 * float(I5_Height));
    // Once complete the count stays finished.
    if (timer == -1 || !meets(m_tools.toolLeft, m_character.maskSprite)) return;
    // The 150th overlapping move lands here. The tag has to be set before endTouch, because that
    // call runs releaseSteamer at once and the tag is what it reads to start the celebration.
    if (++timer >= kSteamMoves) {
        timer = -1;
        m_effects.steamEffect->setTag(kDoneTag);
        endTouch();
    }
}

void SimpleCharacterSpa::releaseSteamer() {
    isWorking = true;
    m_tools.toolLeft->setTexture("Steamer_penal.png");
    m_effects.steamEffect->setPosition(171 * m_layout.sx, -500 * m_layout.sy);
    // Silences the steam sound, but also every other effect. It must therefore come before the
    // sounds below, or they would be cut off as soon as they began.
    Director::shared().audio().stopAllEffects();
    // The done tag stays on the effect after the first success, so steamCelebrated is what keeps
    // later releases from repeating the burst and calling finishStage3 again.
    if (m_effects.steamEffect->tag() == kDoneTag && !m_progress.steamCelebrated) {
        playOnce("Tool Complete 2.mp3");
        engine::ParticleSystem* burst =
            engine::ParticleSystem::create("ToolCompleteParticle.plist");
        burst->setPosition(m_character.maskSprite->position());
        // Nothing here keeps a pointer to the burst after this block, so it has to remove itself
        // when it has played out.
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, 100000);
        m_progress.steamCelebrated = true;
        finishStage3();
    }
    playOnce("Tool Entry & Exit 1.mp3");
    appreciation();
    m_tools.toolLeft->setPosition(onPanel(kSteamerX, 169));
    m_tools.toolLeft->setLocalZOrder(getOrder);
}

// --- pimple remover ---

void SimpleCharacterSpa::pickPimpleRemover() {
    whatToMove = 5;
    // The sponges of stage 6 count their rubs in the same variable.
    cou = 0;
    m_tools.toolMiddle->setTexture("pimple_removertool.png");
    bool pulsing = false;
    // A removed spot has scale 0, so just the spots still on the face get their pulse. After 4
    // removals, 7 pulses light up.
    for (int i = 0; i < 11; ++i) {
        if (m_targets.pimpleSpots[i]->scaleX() != 0 && m_targets.pimpleSpots[i]->scaleY() != 0) {
            m_targets.pimplePulses[i]->setVisible(true);
            pulsing = true;
        }
    }
    if (!m_progress.saidRemovePimples) {
        m_progress.saidRemovePimples = true;
        playOnce("REMOVE THE PIMPLES .mp3");
    }
    // The running delay marks the voice as busy for 1.64 seconds. Code that asks
    // isIdle(voiceTimer) holds back its own line until then, and the home button does not react
    // either.
    if (pulsing && isIdle(m_timers.voiceTimer))
        m_timers.voiceTimer->runAction(engine::DelayTime::create(1.64f));
}

void SimpleCharacterSpa::dragPimpleRemover() {
    m_tools.toolMiddle->setLocalZOrder(15);
    m_tools.toolMiddle->setPosition(m_layout.touchPoint);
    // The working tip sits up and to the left of the finger, 100 and 85 layout units away, so the
    // player can see the spot being treated. Changing the tool picture means changing this offset
    // too.
    m_targets.toolTip->setPosition(m_layout.touchPoint.x - 100 * m_layout.sx,
                                   m_layout.touchPoint.y + 85 * m_layout.sy);
    for (int i = 0; i < 11; ++i) {
        // Only the tip counts; a removed spot has no box left.
        if (!touches(m_targets.pimpleSpots[i], m_targets.toolTip->position())) continue;
        m_targets.pimplePulses[i]->setVisible(false);
        playOnce("pimple remove.mp3");
        // Scale 0 hides the spot and is also its record of being removed: it stops a second hit
        // here and keeps pickPimpleRemover from lighting its pulse.
        m_targets.pimpleSpots[i]->setScale(0);
        ++pimpcount;
        restart(m_effects.pimpleEffect, m_targets.pimpleSpots[i]->position());
        // The eleventh removal finishes the job. The count goes back to 0, while the spots stay at
        // scale 0, so further dragging finds nothing to hit.
        if (pimpcount == 11) {
            pimpcount = 0;
            if (isIdle(m_timers.voiceTimer)) {
                playOnce("ALL THE PIMPLES ARE GONE NOW .mp3");
                m_timers.voiceTimer->runAction(engine::DelayTime::create(2.01f));
            }
            completepart();
            // The tag on spot 0 stands for the whole set. It is set before finishStage3 is called,
            // so that the finished state is already in place there.
            m_targets.pimpleSpots[0]->setTag(kDoneTag);
            finishStage3();
            // endTouch runs releasePimpleRemover at once, which moves the tip off the stage. The
            // loop must not go on testing spots against it, hence the return.
            endTouch();
            return;
        }
    }
}

void SimpleCharacterSpa::releasePimpleRemover() {
    playOnce("Tool Entry & Exit 1.mp3");
    // A slide home from an earlier release may still be running, and two moves on one sprite would
    // pull against each other.
    m_tools.toolMiddle->stopActionByTag(kToolBackTag);
    engine::Action* back = m_tools.toolMiddle->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, onPanel(420, 177)), engine::CallFunc::create([this] {
            m_tools.toolMiddle->setTexture("pimple_remover_penal.png");
        })));
    // The tag lets onTouchesBegan cancel the slide when the tool is grabbed again within the half
    // second. Without that the tool would drift away from the finger and then switch to its panel
    // picture in the player's hand.
    back->setTag(kToolBackTag);
    m_tools.toolMiddle->setLocalZOrder(getOrder);
    m_targets.toolTip->setPosition(420 * m_layout.sx, -100 * m_layout.sy);
    for (engine::Sprite* pulse : m_targets.pimplePulses) pulse->setVisible(false);
}

// --- tweezers ---

void SimpleCharacterSpa::pickTweezers() {
    whatToMove = 6;
    m_tools.toolRight->setTexture("twezzer.png");
    // The tag on the first right hair is set when all ten hairs are out, so the prompt is skipped
    // once the job is done.
    if (m_targets.eyebrowHairsRight[0]->tag() != kDoneTag && !m_progress.saidShapeEyebrows) {
        playOnce("SHAPE UP THE EYE BROWS .mp3");
        m_progress.saidShapeEyebrows = true;
    }
}

// Plucks hairs that the offset tip touches, then recounts the plucked ones from their tags on each
// move. No separate counter exists that could get out of step.
void SimpleCharacterSpa::dragTweezers() {
    m_tools.toolRight->setLocalZOrder(15);
    m_tools.toolRight->setPosition(m_layout.touchPoint);
    m_targets.toolTip->setLocalZOrder(-1);
    m_targets.toolTip->setPosition(m_layout.touchPoint.x - 150 * m_layout.sx,
                                   m_layout.touchPoint.y + 60 * m_layout.sy);
    // Once the brows are shaped the tweezers still follow the finger but pluck and count nothing.
    if (m_progress.eyebrowsShaped) return;
    for (int i = 0; i < 5; ++i) {
        for (engine::Sprite* hair :
             {m_targets.eyebrowHairsLeft[i], m_targets.eyebrowHairsRight[i]}) {
            // A plucked hair is gone: it is not plucked twice.
            if (hair->tag() == i + 1 || !meets(hair, m_targets.toolTip) ||
                !isIdle(m_timers.pluckTimer))
                continue;
            // Makes pluckTimer busy, so the remaining hairs in this same loop fail the idle test.
            // At most one hair comes out per 0.3 seconds, even where the tip covers several.
            m_timers.pluckTimer->runAction(engine::DelayTime::create(0.3f));
            m_tools.toolRight->setTexture("twezzer_2.png");
            m_timers.pluckTimer->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.2f), engine::CallFunc::create([this] {
                    m_tools.toolRight->setTexture("twezzer_1.png");
                })));
            // The hair hops and lands 200 layout units lower, with a further shift for the taller
            // screen, and is then hidden.
            const engine::Vec2 to{hair->position().x,
                                  hair->position().y - 200 * m_layout.sy - 2 * float(I5_Height)};
            hair->runAction(engine::Sequence::create(engine::JumpTo::create(0.2f, to, 100, 1),
                                                     engine::Hide::create()));
            // Marked at the moment of plucking, not when the hop ends, so a hair in flight is not
            // caught again. The pair at index 2 gets tag 3, and the count below looks for that
            // same number.
            hair->setTag(i + 1);
            playOnce("tweezer.mp3");
        }
    }
    int plucked = 0;
    for (int i = 0; i < 5; ++i) {
        plucked += (m_targets.eyebrowHairsLeft[i]->tag() == i + 1) +
                   (m_targets.eyebrowHairsRight[i]->tag() == i + 1);
    }
    // Five hairs on each side make ten.
    if (plucked == 10) {
        m_progress.eyebrowsShaped = true;
        // This overwrites the hair's own pluck mark, which the count above relies on.
        // eyebrowsShaped has to be set along with it, so that later drags return before they reach
        // the loop.
        m_targets.eyebrowHairsRight[0]->setTag(kDoneTag);
        if (isIdle(m_timers.voiceTimer)) {
            playOnce("MY EYE BROWS ARE IN SHAPE .mp3");
            playOnce("Tool Complete 2.mp3");
            m_timers.voiceTimer->runAction(engine::DelayTime::create(1.95f));
        }
        restart(m_effects.toolCompleteEffect, m_character.blinkSprite->position());
        finishStage3();
        endTouch();
    }
}

void SimpleCharacterSpa::releaseTweezers() {
    playOnce("Tool Entry & Exit 1.mp3");
    m_tools.toolRight->stopActionByTag(kToolBackTag);
    engine::Action* back = m_tools.toolRight->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, onPanel(650, 177)),
        engine::CallFunc::create([this] { m_tools.toolRight->setTexture("twezzer_penal.png"); })));
    back->setTag(kToolBackTag);
    // onTouchesBegan takes the right-hand tool only while busyTimer is idle. One second outlasts
    // the half-second slide, so the tweezers are back on the panel before they can be picked
    // again.
    m_timers.busyTimer->runAction(engine::DelayTime::create(1.0f));
    m_tools.toolRight->setLocalZOrder(getOrder);
    m_targets.toolTip->setPosition(650 * m_layout.sx, -100 * m_layout.sy - 3 * float(I5_Height));
}

// --- cucumbers ---

bool SimpleCharacterSpa::touchCucumbers() {
    const bool onSlice = inside(m_tools.sliceLeft, m_layout.touchPoint) ||
                         inside(m_tools.sliceRight, m_layout.touchPoint);
    // cucumOnce lets this greeting part run at the first touch of a slice; saidEyeMask guards the
    // spoken line by itself.
    if (onSlice && cucumOnce == 0) {
        hideHome();
        cucumOnce = 1;
        if (!m_progress.saidEyeMask) {
            m_progress.saidEyeMask = true;
            playOnce("WOW EYE MASK .mp3");
        }
    }
    // A slice under the back arrow gives way to the arrow, and no cucumber is picked while a voice
    // line or the short hold below is running.
    if (counter != 5 || inside(m_controls.prevArrow, m_layout.touchPoint) ||
        !isIdle(m_timers.voiceTimer))
        return false;
    // The left slice wins where both lie under the finger. A cucumber that is still moving, for
    // example falling after a missed drop, cannot be picked.
    const bool left =
        inside(m_tools.sliceLeft, m_layout.touchPoint) && isIdle(m_tools.cucumberLeft);
    const bool right =
        !left && inside(m_tools.sliceRight, m_layout.touchPoint) && isIdle(m_tools.cucumberRight);
    if (!left && !right) return false;
    engine::Sprite* cucumber = left ? m_tools.cucumberLeft : m_tools.cucumberRight;
    hideHome();
    // With the anchor at the bottom middle the cucumber stands above the finger and stays visible.
    // dragCucumber centres it again once it lands on an eye.
    cucumber->setAnchorPoint({0.5f, 0});
    playOnce("Cucumber pick out.mp3");
    getOrder = cucumber->localZOrder();
    cucumber->setScale(m_layout.sx, m_layout.sy);
    m_targets.eyeMarkerLeft->setVisible(false);
    m_targets.eyeMarkerRight->setVisible(false);
    whatToMove = left ? 33 : 34;
    // Keeps the voice timer busy for half a second, during which the test above refuses another
    // pick.
    if (right) m_timers.voiceTimer->runAction(engine::DelayTime::create(0.5f));
    return true;
}

// Carries the cucumber and snaps it onto the first free eye it meets, ending the touch there. The
// player does not have to lift the finger.
void SimpleCharacterSpa::dragCucumber(bool left) {
    if (counter != 5) return;
    engine::Sprite* cucumber = left ? m_tools.cucumberLeft : m_tools.cucumberRight;
    engine::Sprite* slice = left ? m_tools.sliceLeft : m_tools.sliceRight;
    // The slice in the dish disappears as its cucumber leaves; dropping or washing the cucumber
    // scales it back.
    if (slice->scaleX() != 0) slice->setScale(0);
    // Falling and washing both end by hiding the cucumber, so a new drag has to show it again.
    cucumber->setVisible(true);
    cucumber->setLocalZOrder(15);
    cucumber->setPosition(m_layout.touchPoint);

    const engine::Vec2 onLeftEye = onCharacter(320, 641);
    const engine::Vec2 onRightEye = onCharacter(482, 638);
    engine::Sprite* ownEye = left ? m_targets.eyeTargetLeft : m_targets.eyeTargetRight;
    engine::Sprite* otherEye = left ? m_targets.eyeTargetRight : m_targets.eyeTargetLeft;
    bool& placed = left ? m_progress.cucumberLeftPlaced : m_progress.cucumberRightPlaced;
    engine::Sprite* target = nullptr;
    // Opacity 255 means the eye is free. The cucumber's own eye is tried first, and the other one
    // only if this cucumber has not been placed yet.
    if (meets(cucumber, ownEye) && ownEye->opacity() == 255)
        target = ownEye;
    else if (meets(cucumber, otherEye) && !placed && otherEye->opacity() == 255)
        target = otherEye;
    if (!target) return;
    // Claims the eye, so the second cucumber cannot settle on it as well.
    target->setOpacity(kEyeTaken);
    (left ? m_targets.eyeMarkerLeft : m_targets.eyeMarkerRight)->setLocalZOrder(6);
    cucumber->setAnchorPoint({0.5f, 0.5f});
    // The position follows the eye that was met, not the side of the cucumber: a left cucumber
    // that met the right eye goes to (482, 638).
    cucumber->setPosition(target == m_targets.eyeTargetLeft ? onLeftEye : onRightEye);
    // onTouchesEnded reopens the eyes when iscorrect is 1, which must not happen beneath a
    // cucumber. It is cleared before endTouch for that reason.
    iscorrect = 0;
    // Also needed before endTouch: releaseCucumbers lets a cucumber fall if it is not marked as
    // placed.
    placed = true;
    if (left) cucumOnce = 1;
    if (isIdle(cucumber)) cucumber->setLocalZOrder(6);
    endTouch();
}

// Finishes the eye mask after both cucumbers were washed off. It is tried at the end of each touch
// that held a tool, so every condition is tested again here.
void SimpleCharacterSpa::cucumberCompletion() {
    if (m_targets.eyeMarkerLeft->tag() != kDoneTag || m_targets.eyeMarkerRight->tag() != kDoneTag)
        return;
    // The pouch masks are scaled to 0 below, so this test also keeps the reward from being given
    // twice.
    if (m_character.pouchMaskLeft->scaleX() == 0 || m_character.pouchMaskRight->scaleX() == 0)
        return;
    if (!cucumCheck1 || !cucumCheck2 || counter != 5) return;
    maskdone = 2;
    m_character.pouchMaskLeft->setScale(0);
    m_character.pouchMaskRight->setScale(0);
    restart(m_effects.toolCompleteEffect, m_character.eyeWhite->position());
    playOnce("Tool Complete 2.mp3");
    playOnce("NICE 1.mp3");
    pulseNextArrow();
}

void SimpleCharacterSpa::releaseCucumbers() {
    if (counter != 5) return;
    const bool onArrow = inside(m_controls.prevArrow, m_layout.touchPoint) ||
                         inside(m_controls.nextArrow, m_layout.touchPoint);
    // Drops a cucumber below the stage under the finger's x, then brings its slice back after the
    // same 0.3 seconds. With atOnce the slice shows immediately.
    auto fall = [this](engine::Sprite* cucumber, engine::Sprite* slice, bool atOnce) {
        cucumber->setLocalZOrder(15);
        cucumber->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.3f, {m_layout.touchPoint.x, -200}), engine::Hide::create()));
        if (atOnce) slice->setScale(m_layout.sx, m_layout.sy);
        slice->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.3f), engine::ScaleTo::create(0, m_layout.sx, m_layout.sy)));
    };
    if ((whatToMove == 33 || whatToMove == 34) && !onArrow && !m_progress.cucumberStageBlocked) {
        const bool left = whatToMove == 33;
        engine::Sprite* cucumber = left ? m_tools.cucumberLeft : m_tools.cucumberRight;
        engine::Sprite* other = left ? m_tools.cucumberRight : m_tools.cucumberLeft;
        const bool placed = left ? m_progress.cucumberLeftPlaced : m_progress.cucumberRightPlaced;
        const bool overEyes = inside(cucumber, m_character.eyeBallA->position()) ||
                              inside(cucumber, m_character.eyeBallB->position());
        const bool onOther = other->isVisible() && meets(cucumber, other);
        // An unplaced cucumber falls if it covers neither eyeball, or if it lies on the other
        // visible cucumber. Let go on the cheek, it drops; clear of the other one and over an eye,
        // it stays.
        if (!placed && (!overEyes || onOther))
            fall(cucumber, left ? m_tools.sliceLeft : m_tools.sliceRight, !left);
    }

    // What follows concerns the full mask, so one cucumber alone ends here.
    if (!m_progress.cucumberLeftPlaced || !m_progress.cucumberRightPlaced) return;
    if (m_tools.sliceLeft->tag() != kDoneTag && !m_progress.cucumbersDone &&
        !m_progress.cucumberStageBlocked) {
        playOnce("Tool Complete 2.mp3");
        appreciation();
        restart(m_effects.toolCompleteEffect, m_character.blinkSprite->position());
        m_tools.sliceLeft->setTag(kDoneTag);
        // onTouchesBegan ignores touches on the middle tool while this is set. Parking the slices
        // as well leaves touchCucumbers nothing to pick from.
        m_progress.dishLocked = true;
        m_tools.sliceLeft->setPosition(kParked);
        m_tools.sliceRight->setPosition(kParked);
        m_progress.cucumbersDone = true;
        appreciation();
    } else if (m_tools.sliceLeft->tag() == kDoneTag && m_progress.cucumbersDone) {
        // Later releases with both cucumbers still on come here: the reward is not repeated, just
        // the parking and the lock are renewed.
        eyeAnimation();
        m_tools.sliceLeft->setPosition(kParked);
        m_tools.sliceRight->setPosition(kParked);
        m_progress.dishLocked = true;
    }
}

// Runs on each shower move, ahead of dragShower. The cucumbers do not go at once: a delayed action
// removes them, and a later move or the release picks up the result.
void SimpleCharacterSpa::washCucumbers() {
    if (!meets(m_effects.showerSpray, m_targets.eyeBand)) return;
    if (!m_progress.cucumberLeftPlaced && !m_progress.cucumberRightPlaced) return;
    // The delayed wash below set this flag. Ending the touch now lets cucumberCompletion run
    // without waiting for the finger to lift.
    if (m_progress.cucumbersWashed) {
        m_progress.cucumbersWashed = false;
        endTouch();
    }
    // One wash waits at a time: a queue of them would run on after the stage has changed.
    if (getActionByTag(kWashTag)) return;
    const float I = float(I5_Height);
    engine::CallFunc* wash = nullptr;
    if (m_progress.cucumberLeftPlaced && m_progress.cucumberRightPlaced) {
        wash = engine::CallFunc::create([this, I] {
            for (engine::Sprite* cucumber : {m_tools.cucumberLeft, m_tools.cucumberRight}) {
                cucumber->setLocalZOrder(15);
                const engine::Vec2 to{cucumber->position().x, cucumber->position().y - 800 - 2 * I};
                cucumber->runAction(engine::Sequence::create(engine::MoveTo::create(0.4f, to),
                                                             engine::Hide::create()));
            }
            for (engine::Sprite* slice : {m_tools.sliceLeft, m_tools.sliceRight}) {
                // The cucumbers need 0.4 seconds to fall, so the slices return to the dish after
                // they are gone.
                slice->runAction(
                    engine::Sequence::create(engine::DelayTime::create(0.6f),
                                             engine::ScaleTo::create(0, m_layout.sx, m_layout.sy)));
            }
            // These two checks and the two marker tags are the conditions cucumberCompletion looks
            // for.
            cucumCheck1 = cucumCheck2 = true;
            m_targets.eyeMarkerLeft->setTag(kDoneTag);
            m_targets.eyeMarkerRight->setTag(kDoneTag);
            m_progress.cucumberRightPlaced = false;
            cucumOnce = 1;
            m_progress.cucumbersWashed = true;
        });
    } else {
        const bool left = m_progress.cucumberLeftPlaced;
        // left is captured by value because the callback runs half a second later, when this call
        // has long returned.
        wash = engine::CallFunc::create([this, left] {
            (left ? m_targets.eyeTargetLeft : m_targets.eyeTargetRight)->setOpacity(255);
            (left ? m_tools.cucumberLeft : m_tools.cucumberRight)->setPosition(kParked);
            (left ? m_tools.sliceLeft : m_tools.sliceRight)
                ->runAction(
                    engine::Sequence::create(engine::DelayTime::create(0.6f),
                                             engine::ScaleTo::create(0, m_layout.sx, m_layout.sy)));
            (left ? m_progress.cucumberLeftPlaced : m_progress.cucumberRightPlaced) = false;
            // Washing off a single cucumber must not count as a drop or as a finished mask, so
            // releaseCucumbers skips both while this is set.
            m_progress.cucumberStageBlocked = true;
        });
    }
    // The tag is what the getActionByTag test above finds, so moves during the half second add no
    // second wash.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), wash))->setTag(kWashTag);
}

// --- shiner bottles ---

bool SimpleCharacterSpa::touchShiners() {
    if (counter != 6) return false;
    // Touching the bottle or its sponge picks the sponge. It must be idle, so one that is still
    // sliding home cannot be taken.
    const bool first = (inside(m_tools.shinerSponge1, m_layout.touchPoint) ||
                        inside(m_tools.toolLeft, m_layout.touchPoint)) &&
                       isIdle(m_tools.shinerSponge1);
    const bool second = !first &&
                        (inside(m_tools.shinerSponge2, m_layout.touchPoint) ||
                         inside(m_tools.toolRight, m_layout.touchPoint)) &&
                        isIdle(m_tools.shinerSponge2);
    if (!first && !second) return false;
    hideHome();
    playOnce("Tool Entry & Exit 1.mp3");
    // Each bottle speaks on its first pick; after that the line comes on about every second pick.
    bool& said = first ? m_progress.saidLoveThis1 : m_progress.saidLoveThis2;
    if (!said) {
        said = true;
        playOnce("I LOVE THIS .mp3");
    } else if (gameRandom() % 2 == 0) {
        playOnce("I LOVE THIS .mp3");
    }
    getOrder = (first ? m_tools.shinerSponge1 : m_tools.shinerSponge2)->localZOrder();
    cou = 0;
    whatToMove = first ? 9 : 10;
    return true;
}

// Carries the sponge and its shine with the finger. The shine shows anywhere, but rubs count only
// while the sponge overlaps the face.
void SimpleCharacterSpa::dragSponge(int bottle) {
    if (counter != 6) return;
    engine::Sprite* sponge = bottle == 1 ? m_tools.shinerSponge1 : m_tools.shinerSponge2;
    engine::ParticleSystem* shine = bottle == 1 ? m_effects.glowEffect : m_effects.sparkleEffect;
    shine->setPosition(m_layout.touchPoint.x,
                       m_layout.touchPoint.y + (isIphone5 ? 100 : 30) * m_layout.sy);
    shine->setScale(1);
    sponge->setAnchorPoint({0.5f, 0});
    sponge->setPosition(m_layout.touchPoint.x,
                        m_layout.touchPoint.y + (isIphone5 ? 100 * m_layout.sy : 0));
    sponge->setLocalZOrder(15);
    if (!meets(sponge, m_character.maskSprite)) return;
    if (isIdle(m_timers.voiceTimer)) {
        playOnce(bottle == 1 ? "Shiner bottle.mp3" : "Powder sponge.mp3");
        // The hold spaces out the rubbing sound, which would otherwise start again on each move.
        m_timers.voiceTimer->runAction(engine::DelayTime::create(3.28f));
    }
    // cou keeps rising past the limit, so the done tag is what stops a finished sponge from
    // finishing again.
    if (++cou >= kRubsToShine && sponge->tag() != kDoneTag) {
        playOnce(bottle == 1 ? "IT'S SO SHINY .mp3" : "WOW MY FACE IS GLOWING .mp3");
        sponge->setTag(kDoneTag);
        completepart();
        if (bottle == 1) m_effects.glowEffect->setScale(0);
        endTouch();
    }
}

void SimpleCharacterSpa::releaseSponge() {
    // Readable here because onTouchesEnded clears whatToMove only after the release steps.
    const bool first = whatToMove == 9;
    engine::Sprite* sponge = first ? m_tools.shinerSponge1 : m_tools.shinerSponge2;
    sponge->setAnchorPoint({0.5f, 0});
    (first ? m_effects.glowEffect : m_effects.sparkleEffect)
        ->setPosition(onPanel(first ? 241 : 613, 70));
    playOnce("Tool Entry & Exit 1.mp3");
    // During this half second the sponge is not idle, so touchShiners refuses it.
    sponge->runAction(engine::MoveTo::create(
        0.5f, first ? engine::Vec2{243 * m_layout.sx, 190 * m_layout.sy - 3 * float(I5_Height)}
                    : engine::Vec2{613 * m_layout.sx, 185 * m_layout.sy - 3 * float(I5_Height)}));
}
