// The spa's stage machine: the panel of each stage, the stage arrows, the mask cycle of the
// three mask stages (brush the mask on, rinse it off, dry the face) and the completion of the
// whole treatment.

#include <algorithm>
#include <cmath>

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "face/SimpleCharacterSpa.h"
#include "face/SimpleCharacterSpa_helpers.h"
#include "nodes/ParticleSystem.h"
#include "nodes/RenderTexture.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;
using spa::meets;
using spa::playOnce;
using spa::stopAllEffects;

namespace {

std::uint8_t opacityOf(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

bool isMaskStage(int stage) {
    return stage == 1 || stage == 2 || stage == 4;
}

// Per mask stage: its progress variable, the brush's pictures and the mask.
struct MaskStage {
    int brushTag;
    const char* restBrush;
    const char* useBrush;
    const char* mask;
};
constexpr MaskStage kMaskStages[3] = {
    {23, "mask_pbrush_1.png", "mask_1_brush.png", "mask1.png"},
    {24, "mask_pbrush_2.png", "mask_2_brush.png", "mask2.png"},
    {25, "mask_pbrush_3.png", "mask_3_brush.png", "mask3.png"},
};
const MaskStage& maskStageOf(int stage) {
    return kMaskStages[stage == 1 ? 0 : stage == 2 ? 1 : 2];
}
int& dustOf(int stage) {
    return stage == 1 ? dust1 : stage == 2 ? dust2 : dust3;
}

}  // namespace

void SimpleCharacterSpa::showTolls() {
    const int stage = counter;
    if (stage < 5) toolMiddle->setVisible(true);
    if (isMaskStage(stage)) {
        cou = 0;
        giveDropOrder(0);
    }

    toolTip->setScale(0);
    maskBrush->setVisible(true);
    for (engine::Sprite* hidden :
         {shinerSponge1, shinerSponge2, eyeMarkerLeft, eyeMarkerRight, cucumberLeft, cucumberRight})
        hidden->setVisible(false);
    sliceLeft->setScale(0);
    sliceRight->setScale(0);
    maskSprite->setOpacity(255);
    maskdone = shawardone = toweldone = 0;
    cucumCheck1 = cucumCheck2 = false;
    cucumberLeft->setPosition(onCharacter(323, 581));
    cucumberRight->setPosition(onCharacter(482, 581));

    for (engine::Sprite* marker : maskMarkers) marker->setTag(kDoneTag);
    giveDropOrder(0);

    toolRight->setAnchorPoint({0.5f, 0.8f});
    toolMiddle->setOpacity(kDimmed);
    for (engine::Sprite* tool : {toolLeft, toolMiddle, toolRight}) {
        tool->setScale(0);
        tool->runAction(engine::ScaleTo::create(0.3f, sx, sy));
    }

    auto show = [this](engine::Sprite* tool, int tag, engine::Vec2 position, engine::Vec2 anchor) {
        tool->setTexture(panelPictures[std::size_t(tag)]);
        tool->setTag(tag);
        tool->setPosition(position);
        tool->setAnchorPoint(anchor);
        tool->setVisible(true);
    };
    auto brushIn = [this](float seconds, const MaskStage& m, engine::Vec2 position) {
        maskBrush->setScale(0);
        maskBrush->runAction(engine::ScaleTo::create(seconds, sx, sy));
        maskBrush->setTexture(m.restBrush);
        maskBrush->setPosition(position);
        maskBrush->setTag(m.brushTag);
        maskSprite->setTexture(m.mask);
        maskSprite->setLocalZOrder(3);
        if (faceCanvas) faceCanvas->setLocalZOrder(4);
    };
    const engine::Vec2 centre{0.5f, 0.5f};
    if (isMaskStage(stage)) {
        show(toolMiddle, 1, onPanel(390, 201), centre);
        show(toolRight, 2, onPanel(593, 246), {0.5f, 0.8f});
    }
    switch (stage) {
        case 1:
            show(toolLeft, 0, onPanel(177, 219), centre);
            prevArrow->setOpacity(kDimmed);
            maskBrush->setAnchorPoint({0.5f, 0});
            brushIn(0.3f, kMaskStages[0], onPanel(210, 150));
            eraserStamp->setPosition(at(200, 180));
            eraserStamp->setAnchorPoint({0.5f, 1});
            break;
        case 2:
            show(toolLeft, 3, onPanel(160, 220), centre);
            maskBrush->setAnchorPoint({0.5f, 0});
            brushIn(0.5f, kMaskStages[1], onPanel(190, 170));
            eraserStamp->setPosition(at(200, 180));
            eraserStamp->setAnchorPoint({1, 1});
            break;
        case 3:
            // The steamer stands on the free left of the panel: at the middle it would hide
            // behind the pimple remover, and every touch on the remover would take it instead.
            show(toolLeft, 4, onPanel(kSteamerX, 169), {0.5f, 0});
            show(toolMiddle, 5, onPanel(420, 177), {0.7f, 0});
            toolMiddle->setOpacity(255);
            show(toolRight, 6, onPanel(650, 177), {1, 0});
            cou = 0;
            cucumCheck1 = cucumCheck2 = false;
            maskBrush->setVisible(false);
            toolTip->setScale(0.05f);
            maskSprite->setLocalZOrder(3);
            break;
        case 4:
            show(toolLeft, 7, onPanel(150, 241), centre);
            maskBrush->setAnchorPoint({0.7f, -0.1f});
            brushIn(0.5f, kMaskStages[2], onPanel(190, 170));
            eraserStamp->setPosition(at(237, 300));
            eraserStamp->setAnchorPoint({1, 1});
            break;
        case 5:
            toolLeft->setVisible(false);
            show(toolMiddle, 8, onPanel(293, 217), centre);
            toolMiddle->setLocalZOrder(7);
            toolMiddle->setOpacity(255);
            show(toolRight, 2, onPanel(540, 246), {0.5f, 0.8f});
            sliceLeft->setPosition(onPanel(260, 225));
            sliceRight->setPosition(onPanel(319, 225));
            for (engine::Sprite* slice : {sliceLeft, sliceRight})
                slice->runAction(engine::ScaleTo::create(0.3f, sx, sy));
            maskBrush->setVisible(false);
            break;
        case 6:
            show(toolLeft, 9, onPanel(200, 272), centre);
            toolLeft->setLocalZOrder(7);
            toolMiddle->setVisible(false);
            show(toolRight, 10, onPanel(570, 355), {0.5f, 1});
            toolRight->setLocalZOrder(7);
            cucumCheck1 = cucumCheck2 = false;
            maskBrush->setVisible(false);
            shinerSponge1->setVisible(true);
            shinerSponge1->setScale(0);
            shinerSponge1->runAction(engine::ScaleTo::create(0.3f, 0.8f * sx, 0.8f * sy));
            shinerSponge2->setVisible(true);
            shinerSponge2->setScale(0);
            shinerSponge2->runAction(engine::ScaleTo::create(0.3f, sx, sy));
            maskSprite->setLocalZOrder(3);
            break;
        default:
            break;
    }
    showStageResults();
    setCanvasBack();
}

void SimpleCharacterSpa::stageArrow(bool next) {
    engine::Sprite* arrow = next ? nextArrow : prevArrow;
    if (arrow->opacity() == kDimmed || !isIdle(voiceTimer) || !isIdle(busyTimer)) return;
    dishLocked = cucumberLeftPlaced = cucumberRightPlaced = false;
    // Cucumbers that lay on the eyes are gone with the stage: the eyes are free for the next
    // visit, or the cucumbers could never be placed again.
    eyeTargetLeft->setOpacity(255);
    eyeTargetRight->setOpacity(255);
    // Nor does a wash or a slice's return of this stage reach into the next.
    stopActionByTag(kWashTag);
    for (engine::Sprite* node : {sliceLeft, sliceRight, cucumberLeft, cucumberRight})
        node->stopAllActions();
    playOnce("tap button.mp3");
    eyeAnimation();
    nextArrow->stopActionByTag(kNextPulseTag);
    nextArrow->setScale(sx, sy);
    pulse(arrow);

    auto slicesFor = [this](int stage) {
        for (engine::Sprite* slice : {sliceLeft, sliceRight}) {
            if (stage == 5)
                slice->setScale(sx, sy);
            else
                slice->setScale(0);
        }
    };
    if (!next) {
        if (counter == 2) {
            counter = 1;
            showTolls();
            prevArrow->setOpacity(kDimmed);
            nextArrow->setOpacity(255);
        } else if (counter >= 3) {
            counter -= 1;
            showTolls();
            slicesFor(counter);
            if (nextArrow->opacity() == kDimmed) nextArrow->setOpacity(255);
        }
    } else if (counter < 5) {
        counter += 1;
        showTolls();
        slicesFor(counter);
        if (prevArrow->opacity() == kDimmed) prevArrow->setOpacity(255);
    } else {
        counter = 6;
        slicesFor(6);
        showTolls();
        nextArrow->setOpacity(kDimmed);
        prevArrow->setOpacity(255);
    }
    voiceTimer->runAction(engine::DelayTime::create(0.5f));
}

void SimpleCharacterSpa::pulse(engine::Node* node) {
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.5f * sx, 0.5f * sy),
                                             engine::ScaleTo::create(0.1f, sx, sy)));
}

void SimpleCharacterSpa::pulseNextArrow() {
    if (counter >= 6 || nextArrow->getActionByTag(kNextPulseTag)) return;
    engine::Action* beat = nextArrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f * sx, 1.1f * sy),
                                 engine::ScaleTo::create(0.5f, sx, sy))));
    beat->setTag(kNextPulseTag);
}

void SimpleCharacterSpa::finishStage3() {
    const bool pimplesGone = std::all_of(pimpleSpots.begin(), pimpleSpots.end(),
                                         [](const engine::Sprite* p) { return p->scaleX() == 0; });
    if (counter == 3 && steamCelebrated && pimplesGone && eyebrowsShaped) pulseNextArrow();
}

void SimpleCharacterSpa::restoreMask() {
    maskSprite->setOpacity(255);
    maskSprite->setLocalZOrder(3);
    if (faceCanvas) faceCanvas->setLocalZOrder(4);
    for (engine::Sprite* marker : maskMarkers) marker->setTag(kDoneTag);
    setCanvasBack();
}

void SimpleCharacterSpa::showStageResults() {
    // The steamer's: its stage's drops run down the face (no tool of stage 3 wipes them).
    if (counter == 3 && steamEffect->tag() == kDoneTag) giveDropOrder(5);
    // Each bottle's: its own effect rests on a cheek, still emitting.
    const struct {
        engine::ParticleSystem* effect;
        const engine::Sprite* sponge;
        engine::Vec2 cheek;
    } bottles[] = {{glowEffect, shinerSponge1, onCharacter(318, 575)},
                   {sparkleEffect, shinerSponge2, onCharacter(488, 575)}};
    for (const auto& b : bottles) {
        if (counter != 6) {
            b.effect->setScale(0);
        } else if (b.sponge->tag() == kDoneTag) {
            b.effect->setPosition(b.cheek);
            b.effect->setScale(1);
        }
    }
}

void SimpleCharacterSpa::completionTest() {
    if (treatmentCelebrated) return;
    const bool dirtGone =
        dirtDust->scaleX() == 0 && dirtStain->scaleX() == 0 && dirtThird->scaleX() == 0;
    const bool toolsDone = shinerSponge1->tag() == kDoneTag && shinerSponge2->tag() == kDoneTag &&
                           eyebrowHairsRight[0]->tag() == kDoneTag &&
                           steamEffect->tag() == kDoneTag && pimpleSpots[0]->tag() == kDoneTag;
    const bool eyesDone = pouchMaskLeft->scaleX() == 0 && pouchMaskRight->scaleX() == 0;
    if (!dirtGone || !toolsDone || !eyesDone || !stageDone1 || !stageDone2 || !stageDone4) return;
    treatmentCelebrated = true;
    homeButton->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, sx, sy),
                                 engine::ScaleTo::create(0.4f, 1.2f * sx, 1.2f * sy))));
    pouchMaskRight->setTag(kCelebratedTag);
    steamEffect->setTag(kCelebratedTag);
    stopAllEffects();
    addChild(engine::ParticleSystem::create("PhaseCompleteParticle.plist"), 10);
    playOnce("particle.mp3");
    playOnce("I am looking so beautiful.mp3");
}

// --- the mask brush ---

void SimpleCharacterSpa::pickBrush() {
    stopAllEffects();
    hideHome();
    playOnce("Tool Entry & Exit 1.mp3");
    const int z = maskSprite->localZOrder();
    if (maskSprite->opacity() != 255 && (z == 3 || z == 4)) {
        restoreMask();
        cou = 0;
    }
    whatToMove = maskBrush->tag();
    giveDropOrder(0);
    toolMiddle->setOpacity(kDimmed);
    const MaskStage& m = kMaskStages[std::clamp(whatToMove - 23, 0, 2)];
    maskBrush->setTexture(m.useBrush);
    maskSprite->setTexture(m.mask);
    if (!saidApplyMask) {
        saidApplyMask = true;
        playOnce("APPLY SOME MASK .mp3");
    }
    if (std::all_of(maskMarkers.begin(), maskMarkers.end(),
                    [](const engine::Sprite* m) { return m->tag() == kDoneTag; }))
        cou = 0;
}

void SimpleCharacterSpa::dragBrush() {
    const float lift = isIphone5 ? 50.0f : 0.0f;
    maskBrush->setPosition(touchPoint + engine::Vec2{0, lift});
    getOrder = maskBrush->localZOrder();
    maskBrush->setLocalZOrder(15);
    const engine::Vec2 delta = previousPoint - touchPoint;
    const float d = std::sqrt(delta.x * delta.x + delta.y * delta.y);

    const float scaleY = this->scaleY();
    setScaleY(1);
    if (mcount == 0 && meets(maskBrush, maskSprite)) {
        sid = unsigned(playOnce("Mask Spread.mp3"));
        schedule([this](float) { maskDelay(); }, 1.02f, "maskDelay");
        mcount = 1;
    }
    const int stage = counter;
    engine::Vec2 offset;
    if (stage == 1)
        offset = isIphone5 ? engine::Vec2{-10, 240 * sy} : engine::Vec2{-20, 205 * sy};
    else if (stage == 2)
        offset = isIphone5 ? engine::Vec2{-sx, 240 * sy} : engine::Vec2{10 - 8 * sx, 205 * sy};
    else
        offset = isIphone5 ? engine::Vec2{-30 * sx, 235 * sy} : engine::Vec2{-30 * sx, 190 * sy};
    if (d > 0 && faceCanvas) {
        // One stamp per point of distance, both ends included: a fast stroke leaves no gaps.
        faceCanvas->begin();
        for (int k = int(std::floor(d)); k >= 0; --k) {
            eraserStamp->setPosition(touchPoint + delta * (float(k) / d) + offset);
            faceCanvas->drawNode(*eraserStamp);
        }
        faceCanvas->end();
    } else if (d > 0) {
        eraserStamp->setPosition(touchPoint + offset);
    }
    setScaleY(scaleY);

    for (engine::Sprite* marker : maskMarkers) {
        if (marker->tag() != 10 && meets(marker, eraserStamp)) {
            marker->setTag(10);
            ++cou;
            break;
        }
    }
    if (cou == 9 || cou == 11) {
        maskSprite->setLocalZOrder(4);
        maskdone = 1;
        appreciation();
        if (isMaskStage(stage) && dustOf(stage) == 0) {
            dustOf(stage) = 1;
            completepart();
            endTouch();
        }
    }
}

void SimpleCharacterSpa::releaseBrush() {
    const int stage = counter;
    playOnce("Tool Entry & Exit 1.mp3");
    if (!isIdle(maskBrush) || !isMaskStage(stage)) return;
    Director::shared().audio().stopEffect(int(sid));
    maskBrush->setTexture(maskStageOf(stage).restBrush);
    const engine::Vec2 rest = stage == 1 ? onPanel(210, 150) : onPanel(200, 180);
    maskBrush->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, rest), engine::CallFunc::create([this] { showHome(); })));
}

// --- the shower ---

void SimpleCharacterSpa::pickShower() {
    cou = 0;
    whatToMove = 2;
    stopAllEffects();
    extracount = maskSprite->opacity();
    toolRight->setLocalZOrder(15);
    if (!saidShowerTime) {
        saidShowerTime = true;
        playOnce("SHOWER TIME  .mp3");
    }
    sid = unsigned(Director::shared().audio().playEffect("Shower.mp3", true, 1.0f, 0.0f, 1.0f));
    showerSpray->setLocalZOrder(14);
    showerSpray->setPosition(toolRight->position().x - 35 * sx,
                             toolRight->position().y + 285 * sy - 135);
    showerSpray->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.3f),
                                 engine::CallFunc::create([this] { showerSpray->setScale(1); })));
    toolRight->setTexture("shower.png");
}

void SimpleCharacterSpa::dragShower() {
    const float limit =
        winSize.width > winSize.height ? winSize.height * 700 / 768 : winSize.height * 700 / 1024;
    toolRight->setPosition(touchPoint.x, toolRight->position().y);
    showerSpray->setPosition(touchPoint.x - 35 * sx, showerSpray->position().y);
    if (touchPoint.y < limit) {
        toolRight->setPosition(touchPoint);
        showerSpray->setPosition(touchPoint.x - 35 * sx, touchPoint.y + 285 * sy - 135);
    }
    if (!meets(showerSpray, eyeBallB) && !meets(showerSpray, hairTowelBox)) return;

    --extracount;
    int v = maskSprite->opacity();
    if (maskdone == 1 && isMaskStage(counter)) {
        engine::Sprite* dirt = counter == 1 ? dirtDust : counter == 2 ? dirtStain : dirtThird;
        v = dirt->opacity();
        dirt->setOpacity(opacityOf(v - 1));
        if (maskSprite->opacity() != 0) maskSprite->setOpacity(opacityOf(v - 1));
    }
    if (v == 0) {
        rinseComplete();
        if (m_touchEnded) return;
    }
    if (extracount < 256 && maskSprite->opacity() != 0)
        maskSprite->setOpacity(opacityOf(extracount));
}

void SimpleCharacterSpa::rinseComplete() {
    toolMiddle->setOpacity(255);
    const int stage = counter;
    if (stage != 5) giveDropOrder(5);
    if (maskdone != 1 || !isMaskStage(stage)) return;
    engine::Sprite* dirt = stage == 1 ? dirtDust : stage == 2 ? dirtStain : dirtThird;
    if (dustOf(stage) != 1 || dirt->tag() == kDoneTag) return;
    dustOf(stage) = 2;
    dirt->setScale(0);
    shawardone = 1;
    completepart();
    if (stage == 4) {
        stopAllEffects();
        playOnce("COOL SHOWER .mp3");
        dirt->setTag(kDoneTag);
        restoreMask();
    } else if (isIdle(voiceTimer)) {
        stopAllEffects();
        playOnce(stage == 1 ? "COOL SHOWER .mp3" : "FEELING FRESH .mp3");
        voiceTimer->runAction(engine::DelayTime::create(stage == 1 ? 1.2f : 1.77f));
    }
    endTouch();
}

void SimpleCharacterSpa::releaseShower() {
    Director::shared().audio().stopEffect(int(sid));
    playOnce("Tool Entry & Exit 1.mp3");
    whatToMove = 0;
    cou = 0;
    toolRight->setLocalZOrder(getOrder);
    const bool toDish = counter == 5 && dishLocked;
    const engine::Vec2 rest = toDish ? onPanel(540, 246) : onPanel(593, 246);
    toolRight->stopActionByTag(kToolBackTag);
    engine::Action* back = toolRight->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, rest),
        engine::CallFunc::create([this] { toolRight->setTexture("shower_penal.png"); })));
    back->setTag(kToolBackTag);
    if (toDish) {
        for (engine::Sprite* slice : {sliceLeft, sliceRight}) slice->setOpacity(kDimmed);
        sliceLeft->setPosition(onPanel(260, 225));
        sliceRight->setPosition(onPanel(319, 225));
    }
    busyTimer->runAction(engine::DelayTime::create(0.6f));
    showerSpray->setPosition(600 * sx, -80 * sy);
}

// --- the towel ---

void SimpleCharacterSpa::pickTowel() {
    whatToMove = 1;
    toolMiddle->setTexture("towel_use.png");
    if (!saidWipeNicely) {
        saidWipeNicely = true;
        playOnce("WIPE IT NICELY .mp3");
    } else if (gameRandom() % 2 == 0) {
        playOnce("WIPE IT PROPERLTY.mp3");
    }
}

void SimpleCharacterSpa::dragTowel() {
    if (toolMiddle->opacity() != 255 || counter == 5) return;
    if (meets(toolMiddle, maskSprite) && isIdle(voiceTimer)) {
        playOnce("towel RUB.mp3");
        voiceTimer->runAction(engine::DelayTime::create(0.7f));
    }
    toolMiddle->setPosition(touchPoint);
    towelTip->setPosition(touchPoint);
    for (engine::Sprite* drop : waterDrops) {
        if (drop->localZOrder() == 0 || !meets(drop, towelTip)) continue;
        drop->setLocalZOrder(0);
        if (maskdone == 1) ++cou;
        if (cou == 7) {
            const int stage = counter;
            if (isMaskStage(stage) && dustOf(stage) == 2) {
                dustOf(stage) = 3;
                (stage == 1 ? dirtDust : stage == 2 ? dirtStain : dirtThird)->setScale(0);
                appreciation();
                completepart();
                (stage == 1 ? stageDone1 : stage == 2 ? stageDone2 : stageDone4) = true;
                pulseNextArrow();
            }
            maskSprite->setOpacity(0);
            endTouch();
            return;
        }
    }
}

void SimpleCharacterSpa::releaseTowel() {
    if (toolMiddle->boundingBox().containsPoint(touchPoint)) playOnce("Tool Entry & Exit 1.mp3");
    const bool allWiped =
        std::all_of(waterDrops.begin(), waterDrops.end(),
                    [](const engine::Sprite* d) { return d->localZOrder() == 0; });
    if (allWiped) {
        toolMiddle->setOpacity(kDimmed);
        if (toweldone == 0) {
            toweldone = 1;
            playAppreciationDraw();
        }
        if (maskdone == 1 && shawardone == 1 && toweldone == 1) {
            const int stage = counter;
            engine::Sprite* dirt = stage == 1 ? dirtDust : stage == 2 ? dirtStain : dirtThird;
            if (isMaskStage(stage) && dustOf(stage) == 2 &&
                (stage != 1 || dirt->tag() != kDoneTag)) {
                dirt->setTag(kDoneTag);
                if (stage != 1) dirt->setScale(0);
                completepart();
            }
            restoreMask();
        }
        toweldone = shawardone = maskdone = 0;
    } else {
        toolMiddle->setOpacity(255);
    }
    toolMiddle->stopActionByTag(kToolBackTag);
    engine::Action* back = toolMiddle->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, onPanel(390, 201)),
        engine::CallFunc::create([this] { toolMiddle->setTexture("towel_penal.png"); })));
    back->setTag(kToolBackTag);
    toolMiddle->setLocalZOrder(getOrder);
}
