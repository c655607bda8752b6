// The glitter sticker layer over an ornaments scene, opened through the tattoo popup: the
// stencil drag, the brushes, rubbing over the check points, completion, the hand-over to the
// scene below; on GL, the cover canvas erased where the brush passes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "GlDrivers.h"
#include "app/AppGlobals.h"
#include "audio/RecordingAudio.h"
#include "base/Image.h"
#include "bodyart/HandOrnaments.h"
#include "bodyart/LegOranaments.h"
#include "bodyart/StickerView.h"
#include "input/EventDispatcher.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemImage.h"
#include "nodes/RenderTexture.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/ParticleSetup.h"

using engine::Director;
using engine::Vec2;
using lumisette::test::Harness;
using lumisette::test::testHost;

namespace {

// One frame of simulated time, added to or taken from a delay so that a check falls just before or
// just after the moment it is about.
constexpr double kFrame = 1.0 / 60;
constexpr float I = 120;

// The helpers work only after open, which fills o, s and t0. A glitter stroke then runs
// placeStencil, takeCap, rubOver and lift in that order: the caps ignore touches until the stencil
// is placed, and takeCap leaves the finger down until lift. The stroke's last finger place is kept
// in the finger member, so that lift releases where the rubbing ended.
class Sticker : public ::testing::Test {
protected:
    /// The ornaments scene of `hand` or the leg, past its entry, with the sticker layer of
    /// `tattoo` opened through the popup and past its start voice.
    void open(bool hand, int tattoo, bool gl = false) {
        // The old harness is destroyed before the next one is built. Assigning straight away would
        // have two alive at once whenever a test opens several tattoos in a loop.
        h.reset();
        h = lumisette::test::makeGameHarness({.gl = gl, .launch = true});
        // Without a GL context the helper stops here with o and s still unset, so a test that asks
        // for GL has to check hasGl before it uses either.
        if (gl && !h->session().hasGl()) return;
        Director::shared().replaceScene(hand ? HandOrnaments::createScene()
                                             : LegOranaments::createScene());
        h->stepFrames(1);
        o = dynamic_cast<OrnamentsScene*>(h->scene()->children().front());
        ASSERT_NE(o, nullptr);
        // The entry gets two frames more than its 2.5 s; the category button is tapped only after
        // that.
        h->step(2.5 + 2 * kFrame);
        tapAt(o->nodes().categoryButtons[3]);
        h->step(0.4 + 2 * kFrame);
        ASSERT_NE(o->nodes().popupLayer, nullptr);
        engine::MenuItemImage* button = nullptr;
        // The tag alone could match a button elsewhere in the scene. The popup's own buttons sit
        // in a menu that is a child of the popup layer, so the grandparent is compared as well.
        for (engine::Node* n : h->allNodes()) {
            auto* item = dynamic_cast<engine::MenuItemImage*>(n);
            if (item && item->tag() == tattoo &&
                item->parent()->parent() == o->nodes().popupLayer) {
                button = item;
            }
        }
        ASSERT_NE(button, nullptr);
        // Cleared right before the tap, so the sounds and screen names a test counts begin with
        // the opening of the sticker layer.
        h->audio().clearRecords();
        testHost().clear();
        tapAt(button);
        // Taken before the next frame runs, so that times given to until are measured from the tap
        // itself.
        t0 = h->time();
        h->stepFrames(1);
        for (engine::Node* child : o->children()) {
            if (auto* v = dynamic_cast<StickerView*>(child)) s = v;
        }
        ASSERT_NE(s, nullptr);
    }
    // A node's position is given in its parent's space, so the parent does the conversion; the
    // node must therefore be attached to one.
    Vec2 onScreen(const engine::Node* node) const {
        return node->parent()->convertToWorldSpace(node->position());
    }
    void tapAt(const engine::Node* node) {
        const Vec2 w = onScreen(node);
        h->tap(w.x, w.y);
    }
    /// Where a finger must be for its rub to centre on `layerPoint` of the sticker layer.
    Vec2 fingerFor(Vec2 layerPoint) const {
        // Rubbing happens 60 points below the finger, so the finger is put that much higher: to
        // rub (200, 300) it goes to (200, 360) of the layer, converted to window coordinates.
        return s->convertToWorldSpace(layerPoint + Vec2{0, 60});
    }
    // Drags the stencil by way of the midpoint onto its target and waits out the 2 s in which
    // touches are off after the snap. Without that wait the next press on a cap would be lost,
    // hence the last check that touches are on again.
    void placeStencil() {
        const Vec2 from = onScreen(s->nodes().stencil);
        const Vec2 to = s->convertToWorldSpace({397, 513});
        h->drag({from, from + (to - from) * 0.5f, to});
        ASSERT_TRUE(s->progress().isPlaced);
        h->step(2.0 + 2 * kFrame);
        ASSERT_TRUE(Director::shared().eventDispatcher().isEnabled());
    }
    // Presses without releasing. The place is stored so that lift also works when no move follows.
    void takeCap(bool gold) {
        const Vec2 c = onScreen(gold ? s->nodes().goldCap : s->nodes().silverCap);
        h->press(c.x, c.y);
        finger = c;
    }
    /// Short moves onto each point, so each move rubs right there.
    void rubOver(const std::vector<Vec2>& layerPoints) {
        // The sidestep of 4 points makes the second move end exactly at the wanted place while
        // still being a real move. A single move from the previous point would be long and its rub
        // would not centre here.
        for (Vec2 p : layerPoints) {
            const Vec2 f = fingerFor(p);
            h->move(f.x + 4, f.y);
            h->move(f.x, f.y);
            finger = f;
        }
    }
    // Uses the last place stored by takeCap or rubOver. Moves a test sends directly through h are
    // not stored.
    void lift() { h->release(finger.x, finger.y); }
    // Tattoos are numbered from 1 and the table from 0, so tattoo 1 reads entry 0. Only the first
    // count entries of a row belong to the tattoo.
    std::vector<Vec2> points(int tattoo) const {
        const TattooPoints& t = tattooPointTable()[std::size_t(tattoo - 1)];
        return {t.points.begin(), t.points.begin() + t.count};
    }
    long count(const std::string& file) const {
        const auto e = h->effectsPlayed();
        return std::count(e.begin(), e.end(), file);
    }
    // Compares texture identity, not file names: the sprite must hold the very texture the loader
    // has under that file. The first test keeps a sprite without a texture from matching a file
    // that is not loaded.
    bool shows(const engine::Sprite* sprite, const std::string& file) const {
        return sprite->texture() &&
               sprite->texture() == Director::shared().textureLoader().find(file);
    }
    // Runs to a moment counted from the opening tap, not for a span from now: until(1.0) ends one
    // second after t0 however much has run already.
    void until(double seconds) { h->stepUntil(t0 + seconds); }

    std::unique_ptr<Harness> h;
    OrnamentsScene* o = nullptr;
    // Not owned here. The pointer is stale once the layer removes itself, so the test that taps
    // the done button clears it.
    StickerView* s = nullptr;
    Vec2 finger{0, 0};
    double t0 = 0;
};

// One row for each limb. Tattoo 3 is chosen for the leg because its point 25 is a special case.
TEST_F(Sticker, EntryLaysOutTheLimbTheBrushesAndTheCheckPointsOfTheTattoo) {
    struct Row {
        bool hand;
        int tattoo;
        const char *limb, *cover, *voice;
    };
    const Row rows[] = {
        {true, 1, "SVHand.png", "SVHandvisit.png", "Apply the sticker on the hand.mp3"},
        {false, 3, "SVLeg.png", "SVlegvisit.png", "Apply the sticker on the leg.mp3"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.limb);
        open(r.hand, r.tattoo);
        EXPECT_EQ(testHost().screens().back(), "Lumisette : StickerView");
        EXPECT_TRUE(shows(s->nodes().limb, r.limb));
        EXPECT_TRUE(shows(s->nodes().cover, r.cover));
        EXPECT_EQ(s->nodes().stencil->position(), Vec2(383, 241 - I));
        EXPECT_TRUE(
            shows(s->nodes().stencil, "stickerWithPapaer" + std::to_string(r.tattoo) + ".png"));
        EXPECT_EQ(s->nodes().goldCap->position(), Vec2(139, 259 - I));
        EXPECT_EQ(s->nodes().silverCap->position(), Vec2(672, 259 - I));
        EXPECT_FLOAT_EQ(s->nodes().tattoo->scale(), 0);
        EXPECT_FALSE(s->nodes().doneButton->isVisible());
        ASSERT_NE(s->nodes().canvas, nullptr);
        EXPECT_EQ(s->nodes().canvas->localZOrder(), 10);
        // With the erase blend, drawing the probe into the canvas takes cover away instead of
        // adding a picture.
        EXPECT_EQ(s->nodes().probe->blendFunc(), engine::blend::erase);

        const std::vector<Vec2> table = points(r.tattoo);
        // The nodes and the hit flags are indexed from 1, while the table of points starts at 0,
        // hence k - 1 below.
        for (int k = 1; k <= StickerView::kCheckPoints; ++k) {
            EXPECT_FALSE(s->nodes().checkPoints[k]->isVisible());
            // Two kinds of point are parked: those past the end of the tattoo's table, and point
            // 25 of tattoo 3 although it has a table entry.
            const bool parked = k > int(table.size()) || (r.tattoo == 3 && k == 25);
            EXPECT_EQ(s->nodes().checkPoints[k]->position(),
                      parked ? kParked : table[std::size_t(k - 1)])
                << "point " << k;
            // Point 25 of tattoo 3 starts as hit, since it can't be rubbed while parked. The other
            // parked points start as not hit.
            EXPECT_EQ(s->progress().hit[std::size_t(k)], r.tattoo == 3 && k == 25) << "point " << k;
        }
        // One frame either side of the full second pins the moment at which the voice starts.
        until(1.0 - kFrame);
        EXPECT_EQ(count(r.voice), 0);
        until(1.0 + kFrame);
        EXPECT_EQ(count(r.voice), 1);
    }
}

TEST_F(Sticker, TheStencilSnapsOntoTheLimbOrGoesBackToThePanel) {
    open(true, 2);
    // Released short of the target: back to the panel (lower than it started) with its picture.
    const Vec2 from = onScreen(s->nodes().stencil);
    h->drag({from, from + Vec2{0, 60}, from + Vec2{0, 100}});
    EXPECT_FALSE(s->progress().isPlaced);
    EXPECT_FALSE(s->progress().isDragging);
    // 196 - 120 is 76, against 121 at the start, so the stencil comes to rest 45 points lower than
    // it began.
    EXPECT_EQ(s->nodes().stencil->position(), Vec2(383, 196 - I));
    EXPECT_TRUE(shows(s->nodes().stencil, "stickerWithPapaer2.png"));

    // Taps on a cap before the stencil is placed do nothing.
    whichSticker = 0;
    // whichSticker is a global that outlives a scene. It was set to 0 above so that a tap which
    // did take a brush would show.
    tapAt(s->nodes().goldCap);
    EXPECT_EQ(whichSticker, 0);
    EXPECT_EQ(count("Apply it on the sticker.mp3"), 0);

    // Dragged on: it snaps as soon as its box touches the target square.
    const Vec2 start = onScreen(s->nodes().stencil);
    const Vec2 target = s->convertToWorldSpace({397, 513});
    h->press(start.x, start.y);
    // The press alone changes the picture; no move has happened yet.
    EXPECT_TRUE(shows(s->nodes().stencil, "stickerWithPapaerOnLeg2.png"));
    // 0.8 * 135 places the stencil 108 below the target, of which 0.8 * 5 = 4 is the gap under the
    // square. The further move of 8 therefore crosses the gap, and the snap must happen between
    // these two moves.
    const Vec2 near = target - Vec2{0, 0.8f * (130 + 5)};  // box top 5 points below the square
    h->move(near.x, near.y);
    EXPECT_FALSE(s->progress().isPlaced);
    h->move(near.x, near.y + 8);
    EXPECT_TRUE(s->progress().isPlaced);
    // The stencil sits exactly on the target although the finger is still about 100 points below
    // it: it has left the finger.
    EXPECT_EQ(s->nodes().stencil->position(), Vec2(397, 513));
    EXPECT_EQ(s->nodes().stencil->localZOrder(), 100);
    h->release(near.x, near.y + 8);

    // Touches off from the next frame for 2 s; the shimmer prompt after 0.5 s; a small burst.
    const double snapped = h->time();
    h->stepFrames(1);
    EXPECT_FALSE(Director::shared().eventDispatcher().isEnabled());
    int bursts = 0;
    for (engine::Node* c : s->children()) bursts += dynamic_cast<ParticleSetup*>(c) != nullptr;
    EXPECT_EQ(bursts, 1);
    h->stepUntil(snapped + 0.5 + kFrame);
    EXPECT_EQ(count("Choose your favourite shimmer.mp3"), 1);
    h->stepUntil(snapped + 2.0 - kFrame);
    EXPECT_FALSE(Director::shared().eventDispatcher().isEnabled());
    // Two frames carry the clock from one frame before the 2 s mark to one frame after it.
    h->stepFrames(2);
    EXPECT_TRUE(Director::shared().eventDispatcher().isEnabled());
}

// Gold is brush 1 and silver is brush 2. Taking one dims the other's cap to 150, and lifting
// restores it to 255.
TEST_F(Sticker, TakingABrushPicksItsGlitterAndLiftingPutsBothBack) {
    open(false, 5);
    placeStencil();
    takeCap(true);
    EXPECT_EQ(whichSticker, 1);
    EXPECT_TRUE(shows(s->nodes().goldCap, "imgUseBrushGold.png"));
    EXPECT_TRUE(shows(s->nodes().tattoo, "stickerGold5.png"));
    EXPECT_FLOAT_EQ(s->nodes().tattoo->scale(), 1);
    // The separate brush picture is hidden by scale while the cap shows the brush in use, and
    // comes back on lifting.
    EXPECT_FLOAT_EQ(s->nodes().goldBrush->scale(), 0);
    EXPECT_EQ(s->nodes().silverCap->opacity(), 150);
    EXPECT_EQ(count("Apply it on the sticker.mp3"), 1);
    // The cap is moved away first, so that its return to the panel after lifting is a real change
    // of place.
    rubOver({{200, 300}});
    EXPECT_NEAR(onScreen(s->nodes().goldCap).x, finger.x, 0.01) << "the cap follows the finger";
    EXPECT_NEAR(onScreen(s->nodes().goldCap).y, finger.y, 0.01);
    lift();
    EXPECT_EQ(s->nodes().goldCap->position(), Vec2(139, 259 - I));
    EXPECT_TRUE(shows(s->nodes().goldCap, "SVGBcap.png"));
    EXPECT_EQ(s->nodes().goldCap->localZOrder(), 1);
    EXPECT_FLOAT_EQ(s->nodes().goldBrush->scale(), 1);
    EXPECT_EQ(s->nodes().silverCap->opacity(), 255);

    takeCap(false);
    EXPECT_EQ(whichSticker, 2);
    // The choice is kept twice, in the global whichSticker and in the layer's own progress, and
    // the two must agree.
    EXPECT_EQ(s->progress().brushKind, 2);
    EXPECT_TRUE(shows(s->nodes().tattoo, "stickerSilver5.png"));
    EXPECT_EQ(s->nodes().goldCap->opacity(), 150);
    lift();
}

TEST_F(Sticker, RubbingIsCentredSixtyPointsBelowTheFinger) {
    open(true, 1);
    placeStencil();
    takeCap(true);
    const Vec2 f = s->convertToWorldSpace({250, 800});
    h->move(f.x + 20, f.y);
    h->move(f.x, f.y);
    const Vec2 atFinger = s->convertToNodeSpace(f);
    EXPECT_NEAR(s->nodes().probe->position().y, atFinger.y - 60, 0.01);
    // After a move from 20 points to the right back to f, the probe lies strictly between the two
    // ends: a rub is drawn along the way from the last place, not just at the finger.
    EXPECT_GT(s->nodes().probe->position().x, atFinger.x);
    EXPECT_LT(s->nodes().probe->position().x, atFinger.x + 20);
    lift();
}

// Each point sounds once when first hit, so the number of shimmer sounds at completion equals the
// number of hits needed.
TEST_F(Sticker, EachTattooCompletesWithAllButOneOfItsPointsAndTattooThreeWithAllItsOthers) {
    struct Row {
        int tattoo;
        long needed;
    };
    // For tattoo 3 point 25 is already hit at the start and never sounds, so it is not among the
    // 29.
    for (const Row& r : {Row{1, 22}, Row{6, 17}, Row{3, 29}}) {
        SCOPED_TRACE(r.tattoo);
        open(true, r.tattoo);
        placeStencil();
        h->audio().clearRecords();
        takeCap(true);
        // Round the points until the tattoo completes (each move hits one new point at most).
        const std::vector<Vec2> table = points(r.tattoo);
        // A move can hit a neighbouring point instead of the one aimed at, which leaves some
        // points for a later round. Four rounds are the limit; the assertion after the loop fails
        // if they do not suffice.
        for (int round = 0; round < 4 && !s->nodes().doneButton->isVisible(); ++round) {
            for (Vec2 p : table) {
                if (s->nodes().doneButton->isVisible()) break;
                // The completed flag and the done button must change together: while the button is
                // hidden the flag may not be set.
                ASSERT_FALSE(s->progress().isCompleted);
                rubOver({p});
            }
        }
        ASSERT_TRUE(s->nodes().doneButton->isVisible());
        EXPECT_EQ(count("shimmer apply.mp3"), r.needed);
        EXPECT_EQ(count("Well done! she likes your creativity, thank you so much.mp3"), 1);
        EXPECT_FALSE(s->progress().isDrawing) << "completion ends the stroke";
        // The cap is back in its panel although the finger has not been lifted yet.
        EXPECT_EQ(s->nodes().goldCap->position(), Vec2(139, 259 - I));
        lift();

        // After completion the caps no longer respond.
        h->audio().clearRecords();
        takeCap(false);
        // Gold was taken before completion, so the value stays 1; a cap that still responded would
        // have made it 2.
        EXPECT_EQ(whichSticker, 1);
        EXPECT_TRUE(h->effectsPlayed().empty());
        lift();
    }
}

TEST_F(Sticker, ASecondRubOverHitPointsNeitherSoundsNorCounts) {
    open(true, 10);
    placeStencil();
    takeCap(true);
    // Rubbed until every point within the brush's reach there is hit.
    const std::vector<Vec2> some = {points(10)[0], points(10)[1], points(10)[2]};
    // One move hits one new point at most, and the brush reaches neighbours too, so several rounds
    // are needed before the count settles. Otherwise the second stroke could still find a fresh
    // point.
    for (int round = 0; round < 6; ++round) rubOver(some);
    const long first = count("shimmer apply.mp3");
    EXPECT_GE(first, 3);
    EXPECT_EQ(s->progress().hitCount, first);
    lift();
    // A new stroke with the same brush: the hits must survive the lifting between strokes.
    takeCap(true);
    rubOver(some);
    EXPECT_EQ(count("shimmer apply.mp3"), first);
    EXPECT_EQ(s->progress().hitCount, first);
    lift();
}

TEST_F(Sticker, TheDoneButtonAppliesTheTattooOnlyAfterCompletionAndRemovesTheLayer) {
    open(true, 1);
    // Hidden: a tap where it is does nothing.
    h->audio().clearRecords();
    tapAt(s->nodes().doneButton);
    h->stepFrames(1);
    ASSERT_EQ(s->parent(), o);
    EXPECT_EQ(count("Other button.mp3"), 0);

    // While the layer is open the scene's home button is out of reach.
    tapAt(o->nodes().homeButton);
    h->step(0.3);
    EXPECT_EQ(h->sceneName(), "HandOrnaments");
    EXPECT_EQ(s->parent(), o);

    placeStencil();
    takeCap(false);
    for (int round = 0; round < 3 && !s->nodes().doneButton->isVisible(); ++round)
        rubOver(points(1));
    lift();
    ASSERT_TRUE(s->nodes().doneButton->isVisible());
    h->audio().clearRecords();
    tapAt(s->nodes().doneButton);
    // The tap makes the layer remove itself, so the pointer is dropped before the frame in which
    // that may happen.
    s = nullptr;
    h->stepFrames(1);
    EXPECT_EQ(count("Other button.mp3"), 1);
    for (engine::Node* child : o->children()) {
        EXPECT_EQ(dynamic_cast<StickerView*>(child), nullptr) << "the layer removed itself";
    }
    EXPECT_TRUE(o->progress().isStickerApplied);
    EXPECT_TRUE(o->nodes().appliedSticker->isVisible());
    // Silver because takeCap(false) chose it: the scene below receives both the tattoo number and
    // the glitter.
    EXPECT_TRUE(shows(o->nodes().appliedSticker, "stickerSilver1.png"));
    EXPECT_EQ(o->nodes().appliedSticker->position(), Vec2(488, 380));

    // The scene takes touches again: its sticker can be dragged.
    const Vec2 at = onScreen(o->nodes().appliedSticker);
    h->drag({at, at + Vec2{-30, 0}});
    EXPECT_NEAR(onScreen(o->nodes().appliedSticker).x, at.x - 30, 0.01);
}

// On GL the cover canvas is really erased where the brush passes.
TEST_F(Sticker, RubbingErasesTheCoverAndTheOtherBrushCoversTheTattooAgain) {
    open(true, 1, true);
    // This has to come before anything that uses s, which open leaves unset when there is no GL.
    if (!h->session().hasGl()) GTEST_SKIP() << "no EGL display on this machine";
    engine::test::keepGlDriversLoaded();  // so the leak check can name the driver's own leaks
    placeStencil();
    // Image rows count from the top and layer points from the bottom, so the row is flipped: y 470
    // reads row height - 1 - 470. One canvas pixel is taken as one layer point.
    const auto alphaAt = [&](Vec2 layerPoint) {
        const engine::Image canvas = s->nodes().canvas->newImage();
        return int(canvas.pixel(int(layerPoint.x), canvas.height - 1 - int(layerPoint.y))[3]);
    };
    // Both on the palm, under the tattoo; the brush is 50 points wide.
    const Vec2 rubbed{397, 470}, untouched{397, 560};
    EXPECT_EQ(alphaAt(rubbed), 0) << "transparent before a brush is taken";

    takeCap(true);
    // The limits 240 and 16 stand for opaque and erased, leaving room for soft edges and rounding.
    EXPECT_GT(alphaAt(rubbed), 240) << "the cover is drawn";
    const Vec2 f = fingerFor(rubbed);
    h->move(f.x + 20, f.y);
    // The stroke runs from 20 right of the point to 20 left of it, so the brush passes over the
    // point whatever positions are drawn between.
    h->move(f.x - 20, f.y);
    lift();
    EXPECT_LT(alphaAt(rubbed), 16);
    EXPECT_GT(alphaAt(untouched), 240);

    takeCap(true);  // the same glitter again: still rubbed
    EXPECT_LT(alphaAt(rubbed), 16);
    lift();
    takeCap(false);  // the other glitter: covered again
    EXPECT_GT(alphaAt(rubbed), 240);
    for (int round = 0; round < 3 && !s->nodes().doneButton->isVisible(); ++round)
        rubOver(points(1));
    ASSERT_TRUE(s->nodes().doneButton->isVisible());
    EXPECT_EQ(alphaAt(untouched), 0) << "completion clears the whole cover";
    lift();
}

}  // namespace
