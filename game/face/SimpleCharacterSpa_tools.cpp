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

constexpr int kRubsToShine = 150;
constexpr int kSteamMoves = 150;
constexpr engine::Vec2 kParked{100000, 100000};

void restart(engine::ParticleSystem* system, engine::Vec2 position) {
    system->resetSystem();
    system->setScale(1);
    system->setPosition(position);
}

}  // namespace

// --- steamer ---

void SimpleCharacterSpa::pickSteamer() {
    steamEffect->setScale(0.8f, 1);
    steamEffect->setPosition(touchPoint.x, touchPoint.y + 230 - 2 * float(I5_Height));
    whatToMove = 4;
    toolLeft->setTexture("Steamer 2.png");
    if (isWorking) {
        sid = unsigned(
            Director::shared().audio().playEffect("steam machine.mp3", true, 1.0f, 0.0f, 1.0f));
        isWorking = false;
    }
    if (timer != -1) timer = 0;
}

void SimpleCharacterSpa::dragSteamer() {
    if (counter != 3) return;
    toolLeft->setLocalZOrder(15);
    toolLeft->setPosition(touchPoint);
    steamEffect->setPosition(touchPoint.x, touchPoint.y + 230 - 2 * float(I5_Height));
    // Once complete the count stays finished.
    if (timer == -1 || !meets(toolLeft, maskSprite)) return;
    if (++timer >= kSteamMoves) {
        timer = -1;
        steamEffect->setTag(kDoneTag);
        endTouch();
    }
}

void SimpleCharacterSpa::releaseSteamer() {
    isWorking = true;
    toolLeft->setTexture("Steamer_penal.png");
    steamEffect->setPosition(171 * sx, -500 * sy);
    Director::shared().audio().stopAllEffects();
    if (steamEffect->tag() == kDoneTag && !steamCelebrated) {
        playOnce("Tool Complete 2.mp3");
        engine::ParticleSystem* burst =
            engine::ParticleSystem::create("ToolCompleteParticle.plist");
        burst->setPosition(maskSprite->position());
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, 100000);
        steamCelebrated = true;
        finishStage3();
    }
    playOnce("Tool Entry & Exit 1.mp3");
    appreciation();
    toolLeft->setPosition(onPanel(kSteamerX, 169));
    toolLeft->setLocalZOrder(getOrder);
}

// --- pimple remover ---

void SimpleCharacterSpa::pickPimpleRemover() {
    whatToMove = 5;
    cou = 0;
    toolMiddle->setTexture("pimple_removertool.png");
    bool pulsing = false;
    for (int i = 0; i < 11; ++i) {
        if (pimpleSpots[i]->scaleX() != 0 && pimpleSpots[i]->scaleY() != 0) {
            pimplePulses[i]->setVisible(true);
            pulsing = true;
        }
    }
    if (!saidRemovePimples) {
        saidRemovePimples = true;
        playOnce("REMOVE THE PIMPLES .mp3");
    }
    if (pulsing && isIdle(voiceTimer)) voiceTimer->runAction(engine::DelayTime::create(1.64f));
}

void SimpleCharacterSpa::dragPimpleRemover() {
    toolMiddle->setLocalZOrder(15);
    toolMiddle->setPosition(touchPoint);
    toolTip->setPosition(touchPoint.x - 100 * sx, touchPoint.y + 85 * sy);
    for (int i = 0; i < 11; ++i) {
        // Only the tip counts; a removed spot has no box left.
        if (!touches(pimpleSpots[i], toolTip->position())) continue;
        pimplePulses[i]->setVisible(false);
        playOnce("pimple remove.mp3");
        pimpleSpots[i]->setScale(0);
        ++pimpcount;
        restart(pimpleEffect, pimpleSpots[i]->position());
        if (pimpcount == 11) {
            pimpcount = 0;
            if (isIdle(voiceTimer)) {
                playOnce("ALL THE PIMPLES ARE GONE NOW .mp3");
                voiceTimer->runAction(engine::DelayTime::create(2.01f));
            }
            completepart();
            pimpleSpots[0]->setTag(kDoneTag);
            finishStage3();
            endTouch();
            return;
        }
    }
}

void SimpleCharacterSpa::releasePimpleRemover() {
    playOnce("Tool Entry & Exit 1.mp3");
    toolMiddle->stopActionByTag(kToolBackTag);
    engine::Action* back = toolMiddle->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, onPanel(420, 177)),
        engine::CallFunc::create([this] { toolMiddle->setTexture("pimple_remover_penal.png"); })));
    back->setTag(kToolBackTag);
    toolMiddle->setLocalZOrder(getOrder);
    toolTip->setPosition(420 * sx, -100 * sy);
    for (engine::Sprite* pulse : pimplePulses) pulse->setVisible(false);
}

// --- tweezers ---

void SimpleCharacterSpa::pickTweezers() {
    whatToMove = 6;
    toolRight->setTexture("twezzer.png");
    if (eyebrowHairsRight[0]->tag() != kDoneTag && !saidShapeEyebrows) {
        playOnce("SHAPE UP THE EYE BROWS .mp3");
        saidShapeEyebrows = true;
    }
}

void SimpleCharacterSpa::dragTweezers() {
    toolRight->setLocalZOrder(15);
    toolRight->setPosition(touchPoint);
    toolTip->setLocalZOrder(-1);
    toolTip->setPosition(touchPoint.x - 150 * sx, touchPoint.y + 60 * sy);
    if (eyebrowsShaped) return;
    for (int i = 0; i < 5; ++i) {
        for (engine::Sprite* hair : {eyebrowHairsLeft[i], eyebrowHairsRight[i]}) {
            // A plucked hair is gone: it is not plucked twice.
            if (hair->tag() == i + 1 || !meets(hair, toolTip) || !isIdle(pluckTimer)) continue;
            pluckTimer->runAction(engine::DelayTime::create(0.3f));
            toolRight->setTexture("twezzer_2.png");
            pluckTimer->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.2f),
                engine::CallFunc::create([this] { toolRight->setTexture("twezzer_1.png"); })));
            const engine::Vec2 to{hair->position().x,
                                  hair->position().y - 200 * sy - 2 * float(I5_Height)};
            hair->runAction(engine::Sequence::create(engine::JumpTo::create(0.2f, to, 100, 1),
                                                     engine::Hide::create()));
            hair->setTag(i + 1);
            playOnce("tweezer.mp3");
        }
    }
    int plucked = 0;
    for (int i = 0; i < 5; ++i) {
        plucked += (eyebrowHairsLeft[i]->tag() == i + 1) + (eyebrowHairsRight[i]->tag() == i + 1);
    }
    if (plucked == 10) {
        eyebrowsShaped = true;
        eyebrowHairsRight[0]->setTag(kDoneTag);
        if (isIdle(voiceTimer)) {
            playOnce("MY EYE BROWS ARE IN SHAPE .mp3");
            playOnce("Tool Complete 2.mp3");
            voiceTimer->runAction(engine::DelayTime::create(1.95f));
        }
        restart(toolCompleteEffect, blinkSprite->position());
        finishStage3();
        endTouch();
    }
}

void SimpleCharacterSpa::releaseTweezers() {
    playOnce("Tool Entry & Exit 1.mp3");
    toolRight->stopActionByTag(kToolBackTag);
    engine::Action* back = toolRight->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, onPanel(650, 177)),
        engine::CallFunc::create([this] { toolRight->setTexture("twezzer_penal.png"); })));
    back->setTag(kToolBackTag);
    busyTimer->runAction(engine::DelayTime::create(1.0f));
    toolRight->setLocalZOrder(getOrder);
    toolTip->setPosition(650 * sx, -100 * sy - 3 * float(I5_Height));
}

// --- cucumbers ---

bool SimpleCharacterSpa::touchCucumbers() {
    const bool onSlice = inside(sliceLeft, touchPoint) || inside(sliceRight, touchPoint);
    if (onSlice && cucumOnce == 0) {
        hideHome();
        cucumOnce = 1;
        if (!saidEyeMask) {
            saidEyeMask = true;
            playOnce("WOW EYE MASK .mp3");
        }
    }
    if (counter != 5 || inside(prevArrow, touchPoint) || !isIdle(voiceTimer)) return false;
    const bool left = inside(sliceLeft, touchPoint) && isIdle(cucumberLeft);
    const bool right = !left && inside(sliceRight, touchPoint) && isIdle(cucumberRight);
    if (!left && !right) return false;
    engine::Sprite* cucumber = left ? cucumberLeft : cucumberRight;
    hideHome();
    cucumber->setAnchorPoint({0.5f, 0});
    playOnce("Cucumber pick out.mp3");
    getOrder = cucumber->localZOrder();
    cucumber->setScale(sx, sy);
    eyeMarkerLeft->setVisible(false);
    eyeMarkerRight->setVisible(false);
    whatToMove = left ? 33 : 34;
    if (right) voiceTimer->runAction(engine::DelayTime::create(0.5f));
    return true;
}

void SimpleCharacterSpa::dragCucumber(bool left) {
    if (counter != 5) return;
    engine::Sprite* cucumber = left ? cucumberLeft : cucumberRight;
    engine::Sprite* slice = left ? sliceLeft : sliceRight;
    if (slice->scaleX() != 0) slice->setScale(0);
    cucumber->setVisible(true);
    cucumber->setLocalZOrder(15);
    cucumber->setPosition(touchPoint);

    const engine::Vec2 onLeftEye = onCharacter(320, 641);
    const engine::Vec2 onRightEye = onCharacter(482, 638);
    engine::Sprite* ownEye = left ? eyeTargetLeft : eyeTargetRight;
    engine::Sprite* otherEye = left ? eyeTargetRight : eyeTargetLeft;
    bool& placed = left ? cucumberLeftPlaced : cucumberRightPlaced;
    engine::Sprite* target = nullptr;
    if (meets(cucumber, ownEye) && ownEye->opacity() == 255)
        target = ownEye;
    else if (meets(cucumber, otherEye) && !placed && otherEye->opacity() == 255)
        target = otherEye;
    if (!target) return;
    target->setOpacity(kEyeTaken);
    (left ? eyeMarkerLeft : eyeMarkerRight)->setLocalZOrder(6);
    cucumber->setAnchorPoint({0.5f, 0.5f});
    cucumber->setPosition(target == eyeTargetLeft ? onLeftEye : onRightEye);
    iscorrect = 0;
    placed = true;
    if (left) cucumOnce = 1;
    if (isIdle(cucumber)) cucumber->setLocalZOrder(6);
    endTouch();
}

void SimpleCharacterSpa::cucumberCompletion() {
    if (eyeMarkerLeft->tag() != kDoneTag || eyeMarkerRight->tag() != kDoneTag) return;
    if (pouchMaskLeft->scaleX() == 0 || pouchMaskRight->scaleX() == 0) return;
    if (!cucumCheck1 || !cucumCheck2 || counter != 5) return;
    maskdone = 2;
    pouchMaskLeft->setScale(0);
    pouchMaskRight->setScale(0);
    restart(toolCompleteEffect, eyeWhite->position());
    playOnce("Tool Complete 2.mp3");
    playOnce("NICE 1.mp3");
    pulseNextArrow();
}

void SimpleCharacterSpa::releaseCucumbers() {
    if (counter != 5) return;
    const bool onArrow = inside(prevArrow, touchPoint) || inside(nextArrow, touchPoint);
    auto fall = [this](engine::Sprite* cucumber, engine::Sprite* slice, bool atOnce) {
        cucumber->setLocalZOrder(15);
        cucumber->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.3f, {touchPoint.x, -200}), engine::Hide::create()));
        if (atOnce) slice->setScale(sx, sy);
        slice->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                                  engine::ScaleTo::create(0, sx, sy)));
    };
    if ((whatToMove == 33 || whatToMove == 34) && !onArrow && !cucumberStageBlocked) {
        const bool left = whatToMove == 33;
        engine::Sprite* cucumber = left ? cucumberLeft : cucumberRight;
        engine::Sprite* other = left ? cucumberRight : cucumberLeft;
        const bool placed = left ? cucumberLeftPlaced : cucumberRightPlaced;
        const bool overEyes =
            inside(cucumber, eyeBallA->position()) || inside(cucumber, eyeBallB->position());
        const bool onOther = other->isVisible() && meets(cucumber, other);
        if (!placed && (!overEyes || onOther)) fall(cucumber, left ? sliceLeft : sliceRight, !left);
    }

    if (!cucumberLeftPlaced || !cucumberRightPlaced) return;
    if (sliceLeft->tag() != kDoneTag && !cucumbersDone && !cucumberStageBlocked) {
        playOnce("Tool Complete 2.mp3");
        appreciation();
        restart(toolCompleteEffect, blinkSprite->position());
        sliceLeft->setTag(kDoneTag);
        dishLocked = true;
        sliceLeft->setPosition(kParked);
        sliceRight->setPosition(kParked);
        cucumbersDone = true;
        appreciation();
    } else if (sliceLeft->tag() == kDoneTag && cucumbersDone) {
        eyeAnimation();
        sliceLeft->setPosition(kParked);
        sliceRight->setPosition(kParked);
        dishLocked = true;
    }
}

void SimpleCharacterSpa::washCucumbers() {
    if (!meets(showerSpray, eyeBand)) return;
    if (!cucumberLeftPlaced && !cucumberRightPlaced) return;
    if (cucumbersWashed) {
        cucumbersWashed = false;
        endTouch();
    }
    // One wash waits at a time: a queue of them would run on after the stage has changed.
    if (getActionByTag(kWashTag)) return;
    const float I = float(I5_Height);
    engine::CallFunc* wash = nullptr;
    if (cucumberLeftPlaced && cucumberRightPlaced) {
        wash = engine::CallFunc::create([this, I] {
            for (engine::Sprite* cucumber : {cucumberLeft, cucumberRight}) {
                cucumber->setLocalZOrder(15);
                const engine::Vec2 to{cucumber->position().x, cucumber->position().y - 800 - 2 * I};
                cucumber->runAction(engine::Sequence::create(engine::MoveTo::create(0.4f, to),
                                                             engine::Hide::create()));
            }
            for (engine::Sprite* slice : {sliceLeft, sliceRight}) {
                slice->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                                          engine::ScaleTo::create(0, sx, sy)));
            }
            cucumCheck1 = cucumCheck2 = true;
            eyeMarkerLeft->setTag(kDoneTag);
            eyeMarkerRight->setTag(kDoneTag);
            cucumberRightPlaced = false;
            cucumOnce = 1;
            cucumbersWashed = true;
        });
    } else {
        const bool left = cucumberLeftPlaced;
        wash = engine::CallFunc::create([this, left] {
            (left ? eyeTargetLeft : eyeTargetRight)->setOpacity(255);
            (left ? cucumberLeft : cucumberRight)->setPosition(kParked);
            (left ? sliceLeft : sliceRight)
                ->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                                     engine::ScaleTo::create(0, sx, sy)));
            (left ? cucumberLeftPlaced : cucumberRightPlaced) = false;
            cucumberStageBlocked = true;
        });
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), wash))->setTag(kWashTag);
}

// --- shiner bottles ---

bool SimpleCharacterSpa::touchShiners() {
    if (counter != 6) return false;
    const bool first = (inside(shinerSponge1, touchPoint) || inside(toolLeft, touchPoint)) &&
                       isIdle(shinerSponge1);
    const bool second = !first &&
                        (inside(shinerSponge2, touchPoint) || inside(toolRight, touchPoint)) &&
                        isIdle(shinerSponge2);
    if (!first && !second) return false;
    hideHome();
    playOnce("Tool Entry & Exit 1.mp3");
    bool& said = first ? saidLoveThis1 : saidLoveThis2;
    if (!said) {
        said = true;
        playOnce("I LOVE THIS .mp3");
    } else if (gameRandom() % 2 == 0) {
        playOnce("I LOVE THIS .mp3");
    }
    getOrder = (first ? shinerSponge1 : shinerSponge2)->localZOrder();
    cou = 0;
    whatToMove = first ? 9 : 10;
    return true;
}

void SimpleCharacterSpa::dragSponge(int bottle) {
    if (counter != 6) return;
    engine::Sprite* sponge = bottle == 1 ? shinerSponge1 : shinerSponge2;
    engine::ParticleSystem* shine = bottle == 1 ? glowEffect : sparkleEffect;
    shine->setPosition(touchPoint.x, touchPoint.y + (isIphone5 ? 100 : 30) * sy);
    shine->setScale(1);
    sponge->setAnchorPoint({0.5f, 0});
    sponge->setPosition(touchPoint.x, touchPoint.y + (isIphone5 ? 100 * sy : 0));
    sponge->setLocalZOrder(15);
    if (!meets(sponge, maskSprite)) return;
    if (isIdle(voiceTimer)) {
        playOnce(bottle == 1 ? "Shiner bottle.mp3" : "Powder sponge.mp3");
        voiceTimer->runAction(engine::DelayTime::create(3.28f));
    }
    if (++cou >= kRubsToShine && sponge->tag() != kDoneTag) {
        playOnce(bottle == 1 ? "IT'S SO SHINY .mp3" : "WOW MY FACE IS GLOWING .mp3");
        sponge->setTag(kDoneTag);
        completepart();
        if (bottle == 1) glowEffect->setScale(0);
        endTouch();
    }
}

void SimpleCharacterSpa::releaseSponge() {
    const bool first = whatToMove == 9;
    engine::Sprite* sponge = first ? shinerSponge1 : shinerSponge2;
    sponge->setAnchorPoint({0.5f, 0});
    (first ? glowEffect : sparkleEffect)->setPosition(onPanel(first ? 241 : 613, 70));
    playOnce("Tool Entry & Exit 1.mp3");
    sponge->runAction(engine::MoveTo::create(
        0.5f, first ? engine::Vec2{243 * sx, 190 * sy - 3 * float(I5_Height)}
                    : engine::Vec2{613 * sx, 185 * sy - 3 * float(I5_Height)}));
}
