// The glitter sticker layer's touch flow: the stencil drag, taking a brush, rubbing the cover
// away, the check points, completion and the hand-over to the ornaments scene.

#include <cmath>

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bodyart/HandOrnaments.h"
#include "bodyart/LegOranaments.h"
#include "bodyart/StickerView.h"
#include "nodes/RenderTexture.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

namespace {

// Plays once without looping and returns the sound's id, which stopEffect needs to cut it short.
unsigned int play(const char* file) {
    return unsigned(Director::shared().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f));
}

/// Runs `draw` with the running scene squashed to 0.8, as the cover has always been drawn.
template <class Draw>
void withSceneSquashed(Draw draw) {
    // With no running scene the drawing still happens, just unsquashed. An early return inside
    // `draw` leaves only the callable, so the saved scale is still put back.
    engine::Scene* running = Director::shared().runningScene();
    const float saved = running ? running->scaleY() : 1.0f;
    if (running) running->setScaleY(0.8f);
    draw();
    if (running) running->setScaleY(saved);
}

}  // namespace

// The flags lead through the stages: the stencil can be taken until it is placed, the caps after
// that, and the done button once it is visible.
bool StickerView::onTouchesBegan(const engine::Touch& touch) {
    engine::RefPtr<StickerView> keep(this);  // the done button removes the layer
    location = convertToNodeSpace(touch.location);
    const engine::Vec2 p = location;

    if (hits(m_nodes.stencil, p) && !m_progress.isPlaced) {
        m_nodes.stencil->setTexture(
            getFormatedString("stickerWithPapaerOnLeg%d.png", setStickerNo));
        // A cap must be at full opacity to be taken; takeBrush dims the other one to 150 when the
        // glitter changes, and onTouchesEnded restores both.
        m_progress.isDragging = true;
    } else if (hits(m_nodes.goldCap, p) && m_nodes.goldCap->opacity() == 255 &&
               m_progress.isPlaced && !m_nodes.doneButton->isVisible()) {
        takeBrush(true);
    } else if (hits(m_nodes.silverCap, p) && m_nodes.silverCap->opacity() == 255 &&
               m_progress.isPlaced && !m_nodes.doneButton->isVisible()) {
        takeBrush(false);
    }

    if (m_nodes.doneButton->isVisible() && hits(m_nodes.doneButton, p)) {
        play("Other button.mp3");
        stopAllActions();
        Director::shared().audio().stopEffect(int(voiceId));
        // The scene must be told before the layer is removed, since parent() is how it is found. A
        // parent of another class than the phase calls for gives null; that is logged and the
        // layer still goes away.
        OrnamentsScene* scene = nullptr;
        if (whichPhase == 8) scene = dynamic_cast<HandOrnaments*>(parent());
        if (whichPhase == 9) scene = dynamic_cast<LegOranaments*>(parent());
        if (scene) {
            scene->sticker();
        } else {
            engine::logDebug("StickerView", "no ornaments scene of phase %d below the sticker",
                             whichPhase);
        }
        removeFromParent(true);
    }
    return true;
}

// Turns the cap into the brush in hand: it jumps to the finger with a new picture while the brush
// in the jar is hidden. onTouchesEnded undoes this.
void StickerView::takeBrush(bool gold) {
    engine::Sprite* cap = gold ? m_nodes.goldCap : m_nodes.silverCap;
    engine::Sprite* other = gold ? m_nodes.silverCap : m_nodes.goldCap;
    const int kind = gold ? 1 : 2;
    Director::shared().audio().stopEffect(int(voiceId));
    voiceId = play("Apply it on the sticker.mp3");
    whichSticker = kind;
    cap->setPosition(location);
    cap->setTexture(gold ? "imgUseBrushGold.png" : "imgUseBrushSilver.png");
    m_nodes.tattoo->setTexture(
        getFormatedString(gold ? "stickerGold%d.png" : "stickerSilver%d.png", setStickerNo));
    (gold ? m_nodes.goldBrush : m_nodes.silverBrush)->setScale(0);
    // brushKind starts at 0, so the first brush of either kind draws the cover. Taking gold again
    // leaves the rubbing as it was; changing from gold (1) to silver (2) covers the tattoo anew.
    if (other->opacity() == 255 && m_progress.brushKind != kind) {
        // The other glitter: the tattoo is covered again (its hit points stay hit).
        m_progress.brushKind = kind;
        other->setOpacity(150);
        drawCover();
        m_nodes.tattoo->setScale(1);
    }
    m_progress.isDrawing = true;
    (gold ? m_progress.isGoldActive : m_progress.isSilverActive) = true;
}

// Draws over what the canvas holds without clearing it, which fills the rubbed places again.
void StickerView::drawCover() {
    if (!m_nodes.canvas) return;
    withSceneSquashed([this] {
        m_nodes.canvas->begin();
        m_nodes.canvas->drawNode(*m_nodes.cover);
        m_nodes.canvas->end();
    });
}

// Handles two stages, the stencil's drag and the rubbing. isDrawing is set by takeBrush, which
// needs a placed stencil, so the drag comes first.
void StickerView::onTouchesMoved(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    if (m_progress.isDragging) {
        m_nodes.stencil->setLocalZOrder(100);
        m_nodes.stencil->setPosition(location);
        const engine::Vec2 target{397 * designScaleX(), 513 * designScaleY()};
        // An overlap of boxes is enough; the stencil need not be centred. At design scale 1 the
        // target spans x 397 to 407, so a stencil spanning 200 to 400 already meets it in x, and
        // if y overlaps too it snaps into place.
        if (m_nodes.stencil->boundingBox().intersectsRect({target.x, target.y, 10, 10})) {
            m_nodes.stencil->setPosition(target);
            // The two flags make the snap happen once: later moves skip this block and
            // onTouchesBegan no longer starts a drag.
            m_progress.isDragging = false;
            m_progress.isPlaced = true;
            apperication();
            // Touches go off through the scheduler rather than in the middle of handling this one,
            // and come back after 2 seconds. The shimmer prompt starts within that pause.
            scheduleOnce([this](float) { touchOff(); }, 0, "touchOff");
            scheduleOnce([this](float) { touchOn(); }, 2.0f, "touchOn");
            scheduleOnce([](float) { play("Choose your favourite shimmer.mp3"); }, 0.5f,
                         "shimmerPrompt");
            ParticleSetup* burst = ParticleSetup::create();
            addChild(burst, 100);
            burst->ResetParticle(false, m_nodes.stencil->position(), 0);
        }
    }
    if (m_progress.isDrawing) {
        engine::Sprite* cap = m_progress.isGoldActive     ? m_nodes.goldCap
                              : m_progress.isSilverActive ? m_nodes.silverCap
                                                          : nullptr;
        if (cap) {
            cap->setLocalZOrder(100);
            cap->setPosition(location);
        }
        // rub must come before hitTest, because it moves the probe that hitTest compares.
        rub(location, convertToNodeSpace(touch.previousLocation));
        hitTest(touch);
    }
}

// Sets dabs every 2 points from the current place back towards the previous one, so a fast stroke
// leaves no gaps: a distance of 7.5 gives 7 steps and dabs at 0, 2, 4 and 6. Both places were
// converted by the caller before the scene is squashed, so the squash does not shift them.
void StickerView::rub(engine::Vec2 current, engine::Vec2 previous) {
    const engine::Vec2 way = previous - current;
    const float d = std::hypot(way.x, way.y);
    withSceneSquashed([&] {
        // A move of 1 point or less draws nothing and leaves the probe where it was; the test also
        // keeps the division by d away from zero.
        if (d <= 1 || !m_nodes.canvas) return;
        m_nodes.canvas->begin();
        const int steps = int(d);
        for (int i = 0; i < steps; i += 2) {
            engine::Vec2 at = current + way * (float(i) / d);
            at.y -= 60;
            // A short-lived brush dab: drawn once into the canvas, never added to the layer.
            engine::Sprite* dab = engine::Sprite::create("DummyMove1.png");
            dab->setPosition(at);
            dab->setBlendFunc(engine::blend::erase);
            m_nodes.probe->setPosition(at);
            m_nodes.canvas->drawNode(*dab);
        }
        m_nodes.canvas->end();
    });
}

// Counts at most one new point per move event; others under the probe have to wait for later
// moves. A point already hit is passed over, so rubbing one spot repeatedly doesn't add up.
void StickerView::hitTest(const engine::Touch& touch) {
    const int n = setStickerNo >= 1 && setStickerNo <= 10
                      ? m_progress.pointCount[std::size_t(setStickerNo)]
                      : 0;
    const engine::Rect probeBox = m_nodes.probe->boundingBox();
    for (int k = 1; k <= n && k <= kCheckPoints; ++k) {
        if (m_progress.hit[std::size_t(k)] ||
            !m_nodes.checkPoints[k]->boundingBox().intersectsRect(probeBox))
            continue;
        engine::AudioEngine& audio = Director::shared().audio();
        // Stops the previous shimmer first, so points hit in quick succession don't pile up
        // sounds.
        audio.stopEffect(int(shimmerId));
        shimmerId = play("shimmer apply.mp3");
        m_progress.hit[std::size_t(k)] = true;
        m_progress.isCompleted = false;
        ++m_progress.hitCount;
        // A parked point is flagged but not counted here. With 20 points and one parked, the 19
        // real ones are all needed; with none parked, 19 of 20 are enough.
        if (m_progress.hitCount >= n - 1) {
            m_progress.hitCount = 0;
            m_progress.isCompleted = true;
            // Wipes away what is left of the cover, so the whole tattoo shows.
            if (m_nodes.canvas) m_nodes.canvas->clear({0, 0, 0, 0});
            // Finishes without waiting for the finger to lift. This clears isDrawing, so further
            // moves rub nothing and the real lift does not celebrate a second time.
            onTouchesEnded(touch);
        }
        break;
    }
}

void StickerView::onTouchesEnded(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    m_nodes.goldCap->setOpacity(255);
    m_nodes.silverCap->setOpacity(255);
    const float fx = designScaleX(), fy = designScaleY();
    const float I = float(I5_Height);

    // Has to come before the block that clears isDrawing, or the completion would be missed.
    if (m_progress.isCompleted && m_progress.isDrawing) {
        play(whichPhase == 8 ? "Well done! she likes your creativity, thank you so much.mp3"
                             : "Your selection sense is awesome2.mp3");
        ParticleSetup* burst = ParticleSetup::create();
        addChild(burst, 100);
        const engine::Size win = Director::shared().winSize();
        burst->ResetParticle(false, {win.width / 2, win.height / 2}, 0);
        apperication();
        m_nodes.doneButton->setVisible(true);
    }
    // A stencil let go short of the target returns to the panel with its first picture and can be
    // taken again.
    if (m_progress.isDragging && !m_progress.isPlaced) {
        m_nodes.stencil->setLocalZOrder(1);
        m_nodes.stencil->setPosition(383 * fx, (196 - I) * fy);
        m_nodes.stencil->setTexture(getFormatedString("stickerWithPapaer%d.png", setStickerNo));
        m_progress.isDragging = false;
    }
    // Puts both groups back in order, whichever brush was in use. brushKind is left alone, so that
    // takeBrush can tell a change of glitter from the same one taken again.
    if (m_progress.isDrawing && m_progress.isPlaced) {
        m_progress.isGoldActive = m_progress.isSilverActive = m_progress.isDrawing = false;
        for (engine::Sprite* cap : {m_nodes.goldCap, m_nodes.silverCap}) {
            cap->setLocalZOrder(1);
            cap->setTexture("SVGBcap.png");
        }
        m_nodes.goldCap->setPosition(139 * fx, (259 - I) * fy);
        m_nodes.silverCap->setPosition(672 * fx, (259 - I) * fy);
        m_nodes.goldBrush->setScale(1);
        m_nodes.silverBrush->setScale(1);
    }
}
