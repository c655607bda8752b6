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

// Clamping matters in the fades: an opacity of 0 less 1 becomes 0 here, where a bare cast to an
// unsigned byte would wrap to 255 and bring the picture back at full strength.
std::uint8_t opacityOf(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Stage 3 lies between the mask stages, so this is no simple range test. Check it before
// maskStageOf or dustOf, which both treat any stage other than 1 and 2 as stage 4.
bool isMaskStage(int stage) {
    return stage == 1 || stage == 2 || stage == 4;
}

// Per mask stage: its progress variable, the brush's pictures and the mask.
struct MaskStage {
    // Carried by maskBrush while its stage shows; pickBrush copies it to whatToMove and subtracts
    // 23 to find the row again.
    int brushTag;
    const char* restBrush;
    const char* useBrush;
    const char* mask;
};
// Rows are for stages 1, 2 and 4 in that order. The tags must stay consecutive from 23, since
// pickBrush computes the row from them: tag 25 gives row 2.
constexpr MaskStage kMaskStages[3] = {
    {23, "mask_pbrush_1.png", "mask_1_brush.png", "mask1.png"},
    {24, "mask_pbrush_2.png", "mask_2_brush.png", "mask2.png"},
    {25, "mask_pbrush_3.png", "mask_3_brush.png", "mask3.png"},
};
const MaskStage& maskStageOf(int stage) {
    return kMaskStages[stage == 1 ? 0 : stage == 2 ? 1 : 2];
}
// Progress of a mask stage: 0 untouched, 1 mask brushed on, 2 rinsed, 3 wiped dry. It is a
// reference so that callers advance the shared variable itself, and each step checks for the exact
// value before it, which keeps a repeated step from counting twice.
int& dustOf(int stage) {
    return stage == 1 ? dust1 : stage == 2 ? dust2 : dust3;
}

}  // namespace

// Lays out the stage in counter, so callers must set counter first. The same three tool sprites
// serve every stage and get their picture, tag and place here. The marks of the current mask cycle
// are cleared, but dustOf and m_progress are not: after leaving stage 1 with the mask brushed, the
// player brushes again, and the rinse still finds the stage at 1 and carries on.
void SimpleCharacterSpa::showTolls() {
    const int stage = counter;
    if (stage < 5) m_tools.toolMiddle->setVisible(true);
    if (isMaskStage(stage)) {
        cou = 0;
        giveDropOrder(0);
    }

    // Shrunk to nothing for all stages; the stage 3 case gives it its small working size again.
    m_targets.toolTip->setScale(0);
    m_tools.maskBrush->setVisible(true);
    for (engine::Sprite* hidden :
         {m_tools.shinerSponge1, m_tools.shinerSponge2, m_targets.eyeMarkerLeft,
          m_targets.eyeMarkerRight, m_tools.cucumberLeft, m_tools.cucumberRight})
        hidden->setVisible(false);
    m_tools.sliceLeft->setScale(0);
    m_tools.sliceRight->setScale(0);
    m_character.maskSprite->setOpacity(255);
    // These three describe the mask cycle in hand, not the stage's lasting progress. releaseTowel
    // restores the mask once all three are 1.
    maskdone = shawardone = toweldone = 0;
    cucumCheck1 = cucumCheck2 = false;
    m_tools.cucumberLeft->setPosition(onCharacter(323, 581));
    m_tools.cucumberRight->setPosition(onCharacter(482, 581));

    // On these markers the done tag means not yet brushed: dragBrush counts a marker whose tag is
    // not 10 and then sets it to 10.
    for (engine::Sprite* marker : m_targets.maskMarkers) marker->setTag(kDoneTag);
    giveDropOrder(0);

    m_tools.toolRight->setAnchorPoint({0.5f, 0.8f});
    // A dimmed towel does not follow the finger, as dragTowel requires opacity 255; rinseComplete
    // grants it. Stages 3 and 5 put other tools on this sprite and set 255 again in their cases,
    // so this has to come before the switch.
    m_tools.toolMiddle->setOpacity(kDimmed);
    for (engine::Sprite* tool : {m_tools.toolLeft, m_tools.toolMiddle, m_tools.toolRight}) {
        tool->setScale(0);
        tool->runAction(engine::ScaleTo::create(0.3f, m_layout.sx, m_layout.sy));
    }

    // The tag is also the index into panelPictures: tag 5 loads pimple_remover_penal.png. Scale is
    // left alone, so the growth started just above goes on.
    auto show = [this](engine::Sprite* tool, int tag, engine::Vec2 position, engine::Vec2 anchor) {
        tool->setTexture(m_tools.panelPictures[std::size_t(tag)]);
        tool->setTag(tag);
        tool->setPosition(position);
        tool->setAnchorPoint(anchor);
        tool->setVisible(true);
    };
    // Puts the stage's brush on the panel and the mask in layer order 3, below the canvas at 4.
    // dragBrush later lifts the mask to 4 when enough of it is covered. The canvas may be null,
    // hence the check.
    auto brushIn = [this](float seconds, const MaskStage& m, engine::Vec2 position) {
        m_tools.maskBrush->setScale(0);
        m_tools.maskBrush->runAction(engine::ScaleTo::create(seconds, m_layout.sx, m_layout.sy));
        m_tools.maskBrush->setTexture(m.restBrush);
        m_tools.maskBrush->setPosition(position);
        m_tools.maskBrush->setTag(m.brushTag);
        m_character.maskSprite->setTexture(m.mask);
        m_character.maskSprite->setLocalZOrder(3);
        if (m_timers.faceCanvas) m_timers.faceCanvas->setLocalZOrder(4);
    };
    const engine::Vec2 centre{0.5f, 0.5f};
    if (isMaskStage(stage)) {
        show(m_tools.toolMiddle, 1, onPanel(390, 201), centre);
        show(m_tools.toolRight, 2, onPanel(593, 246), {0.5f, 0.8f});
    }
    switch (stage) {
        case 1:
            show(m_tools.toolLeft, 0, onPanel(177, 219), centre);
            m_controls.prevArrow->setOpacity(kDimmed);
            m_tools.maskBrush->setAnchorPoint({0.5f, 0});
            brushIn(0.3f, kMaskStages[0], onPanel(210, 150));
            m_tools.eraserStamp->setPosition(at(200, 180));
            // The stamp's anchor is top middle here but top right in stages 2 and 4, so dragBrush
            // needs a different offset per stage. Change the anchor and the offset together.
            m_tools.eraserStamp->setAnchorPoint({0.5f, 1});
            break;
        case 2:
            show(m_tools.toolLeft, 3, onPanel(160, 220), centre);
            m_tools.maskBrush->setAnchorPoint({0.5f, 0});
            brushIn(0.5f, kMaskStages[1], onPanel(190, 170));
            m_tools.eraserStamp->setPosition(at(200, 180));
            m_tools.eraserStamp->setAnchorPoint({1, 1});
            break;
        case 3:
            // The steamer stands on the free left of the panel: at the middle it would hide
            // behind the pimple remover, and every touch on the remover would take it instead.
            show(m_tools.toolLeft, 4, onPanel(kSteamerX, 169), {0.5f, 0});
            show(m_tools.toolMiddle, 5, onPanel(420, 177), {0.7f, 0});
            m_tools.toolMiddle->setOpacity(255);
            show(m_tools.toolRight, 6, onPanel(650, 177), {1, 0});
            cou = 0;
            cucumCheck1 = cucumCheck2 = false;
            m_tools.maskBrush->setVisible(false);
            m_targets.toolTip->setScale(0.05f);
            m_character.maskSprite->setLocalZOrder(3);
            break;
        case 4:
            show(m_tools.toolLeft, 7, onPanel(150, 241), centre);
            m_tools.maskBrush->setAnchorPoint({0.7f, -0.1f});
            brushIn(0.5f, kMaskStages[2], onPanel(190, 170));
            m_tools.eraserStamp->setPosition(at(237, 300));
            m_tools.eraserStamp->setAnchorPoint({1, 1});
            break;
        case 5:
            // Two tools are enough here: the middle sprite becomes the dish under the two slices
            // and the right one stays the shower.
            m_tools.toolLeft->setVisible(false);
            show(m_tools.toolMiddle, 8, onPanel(293, 217), centre);
            m_tools.toolMiddle->setLocalZOrder(7);
            m_tools.toolMiddle->setOpacity(255);
            // This stand is further left than the 593 of the mask stages; releaseShower sends the
            // shower back to the same 540 once dishLocked is set.
            show(m_tools.toolRight, 2, onPanel(540, 246), {0.5f, 0.8f});
            m_tools.sliceLeft->setPosition(onPanel(260, 225));
            m_tools.sliceRight->setPosition(onPanel(319, 225));
            for (engine::Sprite* slice : {m_tools.sliceLeft, m_tools.sliceRight})
                slice->runAction(engine::ScaleTo::create(0.3f, m_layout.sx, m_layout.sy));
            m_tools.maskBrush->setVisible(false);
            break;
        case 6:
            show(m_tools.toolLeft, 9, onPanel(200, 272), centre);
            m_tools.toolLeft->setLocalZOrder(7);
            m_tools.toolMiddle->setVisible(false);
            show(m_tools.toolRight, 10, onPanel(570, 355), {0.5f, 1});
            m_tools.toolRight->setLocalZOrder(7);
            cucumCheck1 = cucumCheck2 = false;
            m_tools.maskBrush->setVisible(false);
            m_tools.shinerSponge1->setVisible(true);
            m_tools.shinerSponge1->setScale(0);
            m_tools.shinerSponge1->runAction(
                engine::ScaleTo::create(0.3f, 0.8f * m_layout.sx, 0.8f * m_layout.sy));
            m_tools.shinerSponge2->setVisible(true);
            m_tools.shinerSponge2->setScale(0);
            m_tools.shinerSponge2->runAction(
                engine::ScaleTo::create(0.3f, m_layout.sx, m_layout.sy));
            m_character.maskSprite->setLocalZOrder(3);
            break;
        default:
            break;
    }
    // Has to follow the layout: the reset above sent the drops to order 0, and this may raise them
    // to 5 again for a finished steamer.
    showStageResults();
    setCanvasBack();
}

// Moves one stage back or on. A tap is ignored on a dimmed arrow and while voiceTimer or busyTimer
// still runs an action, so a stage does not change under a spoken line or a returning shower.
void SimpleCharacterSpa::stageArrow(bool next) {
    engine::Sprite* arrow = next ? m_controls.nextArrow : m_controls.prevArrow;
    if (arrow->opacity() == kDimmed || !isIdle(m_timers.voiceTimer) || !isIdle(m_timers.busyTimer))
        return;
    m_progress.dishLocked = m_progress.cucumberLeftPlaced = m_progress.cucumberRightPlaced = false;
    // Cucumbers that lay on the eyes are gone with the stage: the eyes are free for the next
    // visit, or the cucumbers could never be placed again.
    m_targets.eyeTargetLeft->setOpacity(255);
    m_targets.eyeTargetRight->setOpacity(255);
    // Nor does a wash or a slice's return of this stage reach into the next.
    stopActionByTag(kWashTag);
    // This must happen before showTolls, which starts the slices' growth for stage 5 and puts the
    // cucumbers back in place; stopping later would cut the growth short, and a leftover move
    // would drag a cucumber away again.
    for (engine::Sprite* node :
         {m_tools.sliceLeft, m_tools.sliceRight, m_tools.cucumberLeft, m_tools.cucumberRight})
        node->stopAllActions();
    playOnce("tap button.mp3");
    eyeAnimation();
    // A stopped pulse leaves the arrow at whatever size it had reached, up to 1.1 times normal, so
    // the scale is set back by hand.
    m_controls.nextArrow->stopActionByTag(kNextPulseTag);
    m_controls.nextArrow->setScale(m_layout.sx, m_layout.sy);
    pulse(arrow);

    auto slicesFor = [this](int stage) {
        for (engine::Sprite* slice : {m_tools.sliceLeft, m_tools.sliceRight}) {
            if (stage == 5)
                slice->setScale(m_layout.sx, m_layout.sy);
            else
                slice->setScale(0);
        }
    };
    if (!next) {
        // Going back to the first stage is the case that dims the previous arrow. Any later stage
        // only steps down by one and, coming from 6, lights the next arrow again.
        if (counter == 2) {
            counter = 1;
            showTolls();
            m_controls.prevArrow->setOpacity(kDimmed);
            m_controls.nextArrow->setOpacity(255);
        } else if (counter >= 3) {
            counter -= 1;
            showTolls();
            slicesFor(counter);
            if (m_controls.nextArrow->opacity() == kDimmed) m_controls.nextArrow->setOpacity(255);
        }
    } else if (counter < 5) {
        // Covers the moves up to stage 5; the step from 5 to 6 is separate because it also dims
        // the next arrow, which keeps the counter from going past 6.
        counter += 1;
        showTolls();
        slicesFor(counter);
        if (m_controls.prevArrow->opacity() == kDimmed) m_controls.prevArrow->setOpacity(255);
    } else {
        counter = 6;
        slicesFor(6);
        showTolls();
        m_controls.nextArrow->setOpacity(kDimmed);
        m_controls.prevArrow->setOpacity(255);
    }
    // Keeps voiceTimer busy for half a second, so a quick double tap moves one stage, not two.
    m_timers.voiceTimer->runAction(engine::DelayTime::create(0.5f));
}

// Ends at the layout scale whatever the node had before, so it suits nodes that rest at that
// scale.
void SimpleCharacterSpa::pulse(engine::Node* node) {
    node->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 0.5f * m_layout.sx, 0.5f * m_layout.sy),
        engine::ScaleTo::create(0.1f, m_layout.sx, m_layout.sy)));
}

// Does nothing in stage 6, which has no next stage, or when the pulse already runs, since a second
// endless action would fight over the scale. The tag is how stageArrow finds the pulse to stop it.
void SimpleCharacterSpa::pulseNextArrow() {
    if (counter >= 6 || m_controls.nextArrow->getActionByTag(kNextPulseTag)) return;
    engine::Action* beat =
        m_controls.nextArrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.1f * m_layout.sx, 1.1f * m_layout.sy),
            engine::ScaleTo::create(0.5f, m_layout.sx, m_layout.sy))));
    beat->setTag(kNextPulseTag);
}

// The three tools may finish in any order: the call that finds all three conditions met starts the
// pulse. The counter check keeps a late call from pulsing the arrow in another stage.
void SimpleCharacterSpa::finishStage3() {
    const bool pimplesGone = std::all_of(m_targets.pimpleSpots.begin(), m_targets.pimpleSpots.end(),
                                         [](const engine::Sprite* p) { return p->scaleX() == 0; });
    if (counter == 3 && m_progress.steamCelebrated && pimplesGone && m_progress.eyebrowsShaped)
        pulseNextArrow();
}

// Makes the face ready for a fresh mask: opaque, below the canvas, no marker brushed. It does not
// touch cou, so a caller that starts a new count must clear it, as pickBrush does.
void SimpleCharacterSpa::restoreMask() {
    m_character.maskSprite->setOpacity(255);
    m_character.maskSprite->setLocalZOrder(3);
    if (m_timers.faceCanvas) m_timers.faceCanvas->setLocalZOrder(4);
    for (engine::Sprite* marker : m_targets.maskMarkers) marker->setTag(kDoneTag);
    setCanvasBack();
}

void SimpleCharacterSpa::showStageResults() {
    // The steamer's: its stage's drops run down the face (no tool of stage 3 wipes them).
    if (counter == 3 && m_effects.steamEffect->tag() == kDoneTag) giveDropOrder(5);
    // Each bottle's: its own effect rests on a cheek, still emitting.
    const struct {
        engine::ParticleSystem* effect;
        const engine::Sprite* sponge;
        engine::Vec2 cheek;
    } bottles[] = {{m_effects.glowEffect, m_tools.shinerSponge1, onCharacter(318, 575)},
                   {m_effects.sparkleEffect, m_tools.shinerSponge2, onCharacter(488, 575)}};
    // Away from stage 6 both effects shrink to nothing. Within it a finished bottle's effect is
    // placed and shown, and an unfinished bottle's is left as it is.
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
    if (m_progress.treatmentCelebrated) return;
    // Dirt counts as gone by scale 0, which the rinse and the towel set, not by its faded opacity.
    const bool dirtGone = m_character.dirtDust->scaleX() == 0 &&
                          m_character.dirtStain->scaleX() == 0 &&
                          m_character.dirtThird->scaleX() == 0;
    const bool toolsDone =
        m_tools.shinerSponge1->tag() == kDoneTag && m_tools.shinerSponge2->tag() == kDoneTag &&
        m_targets.eyebrowHairsRight[0]->tag() == kDoneTag &&
        m_effects.steamEffect->tag() == kDoneTag && m_targets.pimpleSpots[0]->tag() == kDoneTag;
    const bool eyesDone =
        m_character.pouchMaskLeft->scaleX() == 0 && m_character.pouchMaskRight->scaleX() == 0;
    if (!dirtGone || !toolsDone || !eyesDone || !m_progress.stageDone1 || !m_progress.stageDone2 ||
        !m_progress.stageDone4)
        return;
    // Set before the celebration so that further calls return at the top and the sounds and the
    // endless home pulse start once.
    m_progress.treatmentCelebrated = true;
    m_controls.homeButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, m_layout.sx, m_layout.sy),
        engine::ScaleTo::create(0.4f, 1.2f * m_layout.sx, 1.2f * m_layout.sy))));
    m_character.pouchMaskRight->setTag(kCelebratedTag);
    m_effects.steamEffect->setTag(kCelebratedTag);
    // Silences what is playing before the two closing sounds start; after them it would cut them
    // off.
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
    // An opacity below 255 means the shower has already washed at this mask, so brushing starts
    // over with clean markers and a count of 0.
    const int z = m_character.maskSprite->localZOrder();
    if (m_character.maskSprite->opacity() != 255 && (z == 3 || z == 4)) {
        restoreMask();
        cou = 0;
    }
    whatToMove = m_tools.maskBrush->tag();
    // A new mask makes the towel pointless until the next rinse, so the drops are withdrawn and
    // the towel is dimmed.
    giveDropOrder(0);
    m_tools.toolMiddle->setOpacity(kDimmed);
    // Tag 23 gives row 0, 24 row 1, 25 row 2; the clamp keeps any other tag inside the table.
    const MaskStage& m = kMaskStages[std::clamp(whatToMove - 23, 0, 2)];
    m_tools.maskBrush->setTexture(m.useBrush);
    m_character.maskSprite->setTexture(m.mask);
    if (!m_progress.saidApplyMask) {
        m_progress.saidApplyMask = true;
        playOnce("APPLY SOME MASK .mp3");
    }
    // With no marker brushed the count must be 0. With some brushed it is kept, so a brush put
    // down halfway can go on: four markers tagged 10 still count as four.
    if (std::all_of(m_targets.maskMarkers.begin(), m_targets.maskMarkers.end(),
                    [](const engine::Sprite* m) { return m->tag() == kDoneTag; }))
        cou = 0;
}

void SimpleCharacterSpa::dragBrush() {
    const float lift = isIphone5 ? 50.0f : 0.0f;
    m_tools.maskBrush->setPosition(m_layout.touchPoint + engine::Vec2{0, lift});
    getOrder = m_tools.maskBrush->localZOrder();
    m_tools.maskBrush->setLocalZOrder(15);
    // Points from the current touch back to the previous one, so adding a part of it walks back
    // along the stroke.
    const engine::Vec2 delta = m_layout.previousPoint - m_layout.touchPoint;
    const float d = std::sqrt(delta.x * delta.x + delta.y * delta.y);

    // The layer is held at vertical scale 1 for the box test and the stamping, then restored
    // below. An early return between the two would leave the whole layer rescaled.
    const float scaleY = this->scaleY();
    setScaleY(1);
    // mcount holds back a second spreading sound while it is not 0. The id goes into sid so that
    // releaseBrush can stop the sound early.
    if (mcount == 0 && meets(m_tools.maskBrush, m_character.maskSprite)) {
        sid = unsigned(playOnce("Mask Spread.mp3"));
        schedule([this](float) { maskDelay(); }, 1.02f, "maskDelay");
        mcount = 1;
    }
    const int stage = counter;
    // Distance from the finger to the stamp's anchor. In stage 1, without isIphone5 and with sy 1,
    // a touch at (300, 200) puts the anchor at (280, 405), and the stamp hangs below that point.
    engine::Vec2 offset;
    if (stage == 1)
        offset =
            isIphone5 ? engine::Vec2{-10, 240 * m_layout.sy} : engine::Vec2{-20, 205 * m_layout.sy};
    else if (stage == 2)
        offset = isIphone5 ? engine::Vec2{-m_layout.sx, 240 * m_layout.sy}
                           : engine::Vec2{10 - 8 * m_layout.sx, 205 * m_layout.sy};
    else
        offset = isIphone5 ? engine::Vec2{-30 * m_layout.sx, 235 * m_layout.sy}
                           : engine::Vec2{-30 * m_layout.sx, 190 * m_layout.sy};
    if (d > 0 && m_timers.faceCanvas) {
        // One stamp per point of distance, both ends included: a fast stroke leaves no gaps.
        m_timers.faceCanvas->begin();
        // With d 3.6, k runs 3, 2, 1, 0: four stamps, the first 3 points back and the last at the
        // finger. The d > 0 test above also keeps k / d from dividing by zero.
        for (int k = int(std::floor(d)); k >= 0; --k) {
            m_tools.eraserStamp->setPosition(m_layout.touchPoint + delta * (float(k) / d) + offset);
            m_timers.faceCanvas->drawNode(*m_tools.eraserStamp);
        }
        m_timers.faceCanvas->end();
    } else if (d > 0) {
        // Without a canvas nothing is painted, but the stamp still moves so the markers below can
        // be reached and the stage finished.
        m_tools.eraserStamp->setPosition(m_layout.touchPoint + offset);
    }
    setScaleY(scaleY);

    // One move event counts at most one new marker, and tag 10 keeps it from counting again.
    for (engine::Sprite* marker : m_targets.maskMarkers) {
        if (marker->tag() != 10 && meets(marker, m_tools.eraserStamp)) {
            marker->setTag(10);
            ++cou;
            break;
        }
    }
    // Nine of the eleven markers are enough, so the player need not find every spot. The block
    // runs again on later moves while cou stays at 9, but the dustOf test lets the stage advance
    // and the touch end just once.
    if (cou == 9 || cou == 11) {
        m_character.maskSprite->setLocalZOrder(4);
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
    // A brush that still runs an action, such as its way back, is not sent off again.
    if (!isIdle(m_tools.maskBrush) || !isMaskStage(stage)) return;
    Director::shared().audio().stopEffect(int(sid));
    m_tools.maskBrush->setTexture(maskStageOf(stage).restBrush);
    const engine::Vec2 rest = stage == 1 ? onPanel(210, 150) : onPanel(200, 180);
    // The home button, hidden by pickBrush, returns when the brush is back in place after half a
    // second.
    m_tools.maskBrush->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, rest), engine::CallFunc::create([this] { showHome(); })));
}

// --- the shower ---

void SimpleCharacterSpa::pickShower() {
    // cou is shared: it counts brushed markers for the brush and wiped drops for the towel, so the
    // markers' count is dropped here.
    cou = 0;
    whatToMove = 2;
    stopAllEffects();
    // The fade continues from the mask's present opacity, so a second go with the shower does not
    // make a half-washed mask opaque again.
    extracount = m_character.maskSprite->opacity();
    m_tools.toolRight->setLocalZOrder(15);
    if (!m_progress.saidShowerTime) {
        m_progress.saidShowerTime = true;
        playOnce("SHOWER TIME  .mp3");
    }
    // This sound loops until releaseShower stops it through sid.
    sid = unsigned(Director::shared().audio().playEffect("Shower.mp3", true, 1.0f, 0.0f, 1.0f));
    m_effects.showerSpray->setLocalZOrder(14);
    // The spray sits 35 sx to the left and, with sy 1, 285 - 135 = 150 points above the shower.
    // dragShower repeats this offset; keep the two in step.
    m_effects.showerSpray->setPosition(m_tools.toolRight->position().x - 35 * m_layout.sx,
                                       m_tools.toolRight->position().y + 285 * m_layout.sy - 135);
    m_effects.showerSpray->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f),
        engine::CallFunc::create([this] { m_effects.showerSpray->setScale(1); })));
    m_tools.toolRight->setTexture("shower.png");
}

void SimpleCharacterSpa::dragShower() {
    // Height above which the shower no longer follows the finger upwards, only sideways: 700
    // points on a landscape window 768 high or a portrait window 1024 high.
    const float limit = m_layout.winSize.width > m_layout.winSize.height
                            ? m_layout.winSize.height * 700 / 768
                            : m_layout.winSize.height * 700 / 1024;
    m_tools.toolRight->setPosition(m_layout.touchPoint.x, m_tools.toolRight->position().y);
    m_effects.showerSpray->setPosition(m_layout.touchPoint.x - 35 * m_layout.sx,
                                       m_effects.showerSpray->position().y);
    if (m_layout.touchPoint.y < limit) {
        m_tools.toolRight->setPosition(m_layout.touchPoint);
        m_effects.showerSpray->setPosition(m_layout.touchPoint.x - 35 * m_layout.sx,
                                           m_layout.touchPoint.y + 285 * m_layout.sy - 135);
    }
    // Washing counts only while the spray meets one of these two parts of the character; elsewhere
    // the shower just moves.
    if (!meets(m_effects.showerSpray, m_character.eyeBallB) &&
        !meets(m_effects.showerSpray, m_character.hairTowelBox))
        return;

    --extracount;
    int v = m_character.maskSprite->opacity();
    // With a finished mask the dirt's opacity leads, and the mask takes the same value. Dirt
    // starting at 255 reaches 0 after 255 washing moves, and the move after that reads v as 0 and
    // completes the rinse.
    if (maskdone == 1 && isMaskStage(counter)) {
        engine::Sprite* dirt = counter == 1   ? m_character.dirtDust
                               : counter == 2 ? m_character.dirtStain
                                              : m_character.dirtThird;
        v = dirt->opacity();
        dirt->setOpacity(opacityOf(v - 1));
        if (m_character.maskSprite->opacity() != 0)
            m_character.maskSprite->setOpacity(opacityOf(v - 1));
    }
    if (v == 0) {
        rinseComplete();
        // In stage 4 rinseComplete has just made the mask opaque for restoreMask; going on would
        // fade it again through extracount.
        if (m_touchEnded) return;
    }
    // A mask already at 0 is skipped, so a leftover extracount cannot make it visible again.
    if (extracount < 256 && m_character.maskSprite->opacity() != 0)
        m_character.maskSprite->setOpacity(opacityOf(extracount));
}

// Every full rinse leaves drops and frees the towel, even one of a half-brushed mask, but only a
// finished mask takes the stage from 1 to 2. Stage 5 gets no drops.
void SimpleCharacterSpa::rinseComplete() {
    m_tools.toolMiddle->setOpacity(255);
    const int stage = counter;
    if (stage != 5) giveDropOrder(5);
    if (maskdone != 1 || !isMaskStage(stage)) return;
    engine::Sprite* dirt = stage == 1   ? m_character.dirtDust
                           : stage == 2 ? m_character.dirtStain
                                        : m_character.dirtThird;
    if (dustOf(stage) != 1 || dirt->tag() == kDoneTag) return;
    dustOf(stage) = 2;
    // Scale 0, not the faded opacity, is what completionTest looks for.
    dirt->setScale(0);
    shawardone = 1;
    completepart();
    if (stage == 4) {
        stopAllEffects();
        playOnce("COOL SHOWER .mp3");
        dirt->setTag(kDoneTag);
        restoreMask();
    } else if (isIdle(m_timers.voiceTimer)) {
        stopAllEffects();
        playOnce(stage == 1 ? "COOL SHOWER .mp3" : "FEELING FRESH .mp3");
        // While this runs, the stage arrows and the towel's rubbing sound wait, so the spoken line
        // is not interrupted by them.
        m_timers.voiceTimer->runAction(engine::DelayTime::create(stage == 1 ? 1.2f : 1.77f));
    }
    endTouch();
}

void SimpleCharacterSpa::releaseShower() {
    Director::shared().audio().stopEffect(int(sid));
    playOnce("Tool Entry & Exit 1.mp3");
    whatToMove = 0;
    cou = 0;
    m_tools.toolRight->setLocalZOrder(getOrder);
    const bool toDish = counter == 5 && m_progress.dishLocked;
    const engine::Vec2 rest = toDish ? onPanel(540, 246) : onPanel(593, 246);
    // A return still under way is stopped first, or two moves would pull the shower at once. The
    // panel picture comes back only on arrival.
    m_tools.toolRight->stopActionByTag(kToolBackTag);
    engine::Action* back = m_tools.toolRight->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, rest),
        engine::CallFunc::create([this] { m_tools.toolRight->setTexture("shower_penal.png"); })));
    back->setTag(kToolBackTag);
    // The slices go back to the spots on the dish that showTolls gave them.
    if (toDish) {
        for (engine::Sprite* slice : {m_tools.sliceLeft, m_tools.sliceRight})
            slice->setOpacity(kDimmed);
        m_tools.sliceLeft->setPosition(onPanel(260, 225));
        m_tools.sliceRight->setPosition(onPanel(319, 225));
    }
    // Slightly longer than the 0.5 second return, so the stage arrows stay blocked until the
    // shower is back.
    m_timers.busyTimer->runAction(engine::DelayTime::create(0.6f));
    // Parks the spray below the window's bottom edge instead of shrinking it.
    m_effects.showerSpray->setPosition(600 * m_layout.sx, -80 * m_layout.sy);
}

// --- the towel ---

void SimpleCharacterSpa::pickTowel() {
    whatToMove = 1;
    m_tools.toolMiddle->setTexture("towel_use.png");
    // The first pick speaks for certain; later ones do so about half the time.
    if (!m_progress.saidWipeNicely) {
        m_progress.saidWipeNicely = true;
        playOnce("WIPE IT NICELY .mp3");
    } else if (gameRandom() % 2 == 0) {
        playOnce("WIPE IT PROPERLTY.mp3");
    }
}

void SimpleCharacterSpa::dragTowel() {
    // In stage 5 this sprite is the dish, so it must not be dragged as a towel.
    if (m_tools.toolMiddle->opacity() != 255 || counter == 5) return;
    // The 0.7 second delay spaces the rubbing sounds out instead of starting one on each move.
    if (meets(m_tools.toolMiddle, m_character.maskSprite) && isIdle(m_timers.voiceTimer)) {
        playOnce("towel RUB.mp3");
        m_timers.voiceTimer->runAction(engine::DelayTime::create(0.7f));
    }
    m_tools.toolMiddle->setPosition(m_layout.touchPoint);
    m_targets.towelTip->setPosition(m_layout.touchPoint);
    for (engine::Sprite* drop : m_targets.waterDrops) {
        // Order 0 marks a drop as wiped, so each is counted once. The test uses towelTip rather
        // than the towel's whole picture.
        if (drop->localZOrder() == 0 || !meets(drop, m_targets.towelTip)) continue;
        drop->setLocalZOrder(0);
        // Drops count only after a finished mask; wiping up after a rinse without one dries the
        // face but does not advance the stage.
        if (maskdone == 1) ++cou;
        // There are seven drops, so this is the last of them. The stage goes from 2 to 3 once,
        // which sets its done flag and points the player to the next arrow.
        if (cou == 7) {
            const int stage = counter;
            if (isMaskStage(stage) && dustOf(stage) == 2) {
                dustOf(stage) = 3;
                (stage == 1   ? m_character.dirtDust
                 : stage == 2 ? m_character.dirtStain
                              : m_character.dirtThird)
                    ->setScale(0);
                appreciation();
                completepart();
                (stage == 1   ? m_progress.stageDone1
                 : stage == 2 ? m_progress.stageDone2
                              : m_progress.stageDone4) = true;
                pulseNextArrow();
            }
            m_character.maskSprite->setOpacity(0);
            endTouch();
            return;
        }
    }
}

void SimpleCharacterSpa::releaseTowel() {
    if (m_tools.toolMiddle->boundingBox().containsPoint(m_layout.touchPoint))
        playOnce("Tool Entry & Exit 1.mp3");
    // Also true when no drops were handed out, so a release before any rinse leaves the towel
    // dimmed.
    const bool allWiped =
        std::all_of(m_targets.waterDrops.begin(), m_targets.waterDrops.end(),
                    [](const engine::Sprite* d) { return d->localZOrder() == 0; });
    if (allWiped) {
        m_tools.toolMiddle->setOpacity(kDimmed);
        if (toweldone == 0) {
            toweldone = 1;
            playAppreciationDraw();
        }
        if (maskdone == 1 && shawardone == 1 && toweldone == 1) {
            const int stage = counter;
            engine::Sprite* dirt = stage == 1   ? m_character.dirtDust
                                   : stage == 2 ? m_character.dirtStain
                                                : m_character.dirtThird;
            // dragTowel has already moved the stage to 3 if it counted all seven drops; this
            // serves a stage that is still at 2.
            if (isMaskStage(stage) && dustOf(stage) == 2 &&
                (stage != 1 || dirt->tag() != kDoneTag)) {
                dirt->setTag(kDoneTag);
                if (stage != 1) dirt->setScale(0);
                completepart();
            }
            restoreMask();
        }
        // The cycle is over: brushing, rinsing and wiping must all happen again before the mask is
        // restored here once more.
        toweldone = shawardone = maskdone = 0;
    } else {
        // Some drops remain, so the towel stays usable for another pick.
        m_tools.toolMiddle->setOpacity(255);
    }
    m_tools.toolMiddle->stopActionByTag(kToolBackTag);
    engine::Action* back = m_tools.toolMiddle->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, onPanel(390, 201)),
        engine::CallFunc::create([this] { m_tools.toolMiddle->setTexture("towel_penal.png"); })));
    back->setTag(kToolBackTag);
    m_tools.toolMiddle->setLocalZOrder(getOrder);
}
