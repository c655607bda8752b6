// The spa scene, driven by presses and moves where its tools show in the squashed layer: the
// entry, the stage arrows, the mask cycle (brush, shower, towel) with its edge cases, the face
// tools of stages 3, 5 and 6, the completion of the whole treatment, the way home and what a
// missing picture, particle file or sound does.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "actions/DelayTime.h"
#include "app/AppGlobals.h"
#include "audio/RecordingAudio.h"
#include "face/AppearanceState.h"
#include "face/SimpleCharacterSpa.h"
#include "input/EventDispatcher.h"
#include "io/FileUtils.h"
#include "nodes/ParticleSystem.h"
#include "nodes/RenderTexture.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"

using engine::Director;
using engine::Vec2;
using lumisette::test::Harness;
using lumisette::test::testHost;

namespace {

constexpr int kDone = SimpleCharacterSpa::kDoneTag;

class Spa : public ::testing::Test {
protected:
    /// Launches the game and enters the spa; `prepare` runs first (assets, globals).
    void enter(const std::function<void()>& prepare = {}) {
        h = lumisette::test::makeGameHarness({.launch = true});
        if (prepare) prepare();
        Director::shared().replaceScene(SimpleCharacterSpa::createScene());
        h->stepFrames(1);
        s = dynamic_cast<SimpleCharacterSpa*>(h->scene()->children().front());
        ASSERT_NE(s, nullptr);
    }
    /// Past the 4 s entry lock, records cleared.
    void pastEntry() {
        h->step(4.05);
        ASSERT_TRUE(Director::shared().eventDispatcher().isEnabled());
        h->audio().clearRecords();
        testHost().clear();
    }
    Vec2 world(Vec2 layerPoint) const { return s->convertToWorldSpace(layerPoint); }
    static Vec2 centre(const engine::Node* n) {
        const engine::Rect b = n->boundingBox();
        return {b.midX(), b.midY()};
    }
    void press(Vec2 p) {
        const Vec2 w = world(p);
        h->press(w.x, w.y);
    }
    void move(Vec2 p) {
        h->stepFrames(1);
        const Vec2 w = world(p);
        h->move(w.x, w.y);
    }
    void release(Vec2 p) {
        const Vec2 w = world(p);
        h->release(w.x, w.y);
        h->stepFrames(1);
    }
    void tap(const engine::Node* n) {
        press(centre(n));
        release(centre(n));
    }
    /// Holds `from`, makes up to `moves` moves from `at(i)`, releases; stops early when the
    /// scene ended the touch itself (nothing in hand any more). Returns the moves made.
    int hold(Vec2 from, int moves, const std::function<Vec2(int)>& at) {
        press(from);
        Vec2 last = from;
        int made = 0;
        while (made < moves && whatToMove != 0) {
            last = at(made++);
            move(last);
        }
        release(last);
        return made;
    }
    void waitIdle(const engine::Node* n) {
        for (int i = 0; i < 600 && n->numberOfRunningActions() > 0; ++i) h->stepFrames(1);
    }
    void arrow(bool next) {
        waitIdle(s->timers().voiceTimer);
        waitIdle(s->timers().busyTimer);
        tap(next ? s->controls().nextArrow : s->controls().prevArrow);
        h->step(0.6);
    }
    void toStage(int stage) {
        for (int i = 0; i < 6 && counter != stage; ++i) arrow(counter < stage);
        ASSERT_EQ(counter, stage);
    }
    static int hostCalls(const std::string& method) {
        const auto m = testHost().methods();
        return int(std::count(m.begin(), m.end(), method));
    }
    int count(const std::string& file) const {
        const auto e = h->effectsPlayed();
        return int(std::count(e.begin(), e.end(), file));
    }

    /// The next-stage arrow's smallest and largest scale, against its rest, over `seconds`,
    /// and how often it came back down to its rest.
    struct Swing {
        float low, high;
        int returns;
    };
    Swing watchNextArrow(double seconds) {
        Swing w{1e9f, 0, 0};
        bool up = false;
        for (int i = 0; i < int(seconds * 60); ++i) {
            h->stepFrames(1);
            const float k = s->controls().nextArrow->scaleX() / s->layout().sx;
            EXPECT_FLOAT_EQ(s->controls().nextArrow->scaleY() / s->layout().sy, k);
            w.low = std::min(w.low, k);
            w.high = std::max(w.high, k);
            if (k > 1.05f) up = true;
            if (up && k < 1.001f) ++w.returns, up = false;
        }
        return w;
    }

    // --- the mask cycle ---

    /// Brushes the mask on: one move over each marker not yet reached, until the scene ends
    /// the touch (9 markers) or `markers` have been reached.
    void brush(int markers = 11) {
        // Finger to stamp, with the tall screen of the desktop: stages 1, 2 and 4.
        const Vec2 offset = counter == 1   ? Vec2{-10, 240}
                            : counter == 2 ? Vec2{-1, 240}
                                           : Vec2{-30, 235};
        const engine::Sprite* stamp = s->tools().eraserStamp;
        const float w = stamp->contentSize().width * stamp->scaleX();
        const float ht = stamp->contentSize().height * stamp->scaleY();
        const Vec2 a = stamp->anchorPoint();
        auto fingerOver = [&](const engine::Sprite* marker) {
            const Vec2 m = marker->position();
            return Vec2{m.x + a.x * w - w / 2, m.y + a.y * ht - ht / 2} - offset;
        };
        press(centre(s->tools().maskBrush));
        ASSERT_GE(whatToMove, 23);
        Vec2 last = centre(s->tools().maskBrush);
        for (int round = 0; round < 40 && whatToMove != 0 && cou < markers; ++round) {
            for (const engine::Sprite* marker : s->targets().maskMarkers) {
                if (marker->tag() == 10) continue;
                last = fingerOver(marker);
                move(last);
                break;
            }
        }
        release(last);
        h->step(0.6);
    }
    /// Holds the shower with its spray on the face for up to `moves` working moves.
    int shower(int moves) {
        waitIdle(s->timers().busyTimer);
        const int made = hold(centre(s->tools().toolRight), moves, [](int i) {
            return Vec2{435.0f + float(i % 2) * 2, 400};
        });
        h->step(0.7);
        return made;
    }
    /// Holds the towel over the drops that show until the scene ends the touch.
    void towel(int frames = 600) {
        press(centre(s->tools().toolMiddle));
        Vec2 last = centre(s->tools().toolMiddle);
        for (int i = 0; i < frames && whatToMove == 1; ++i) {
            for (const engine::Sprite* drop : s->targets().waterDrops) {
                if (drop->localZOrder() == 0) continue;
                last = drop->position() + Vec2{-10, 8};
                break;
            }
            move(last + Vec2{float(i % 2), 0});
        }
        release(last);
        h->step(0.6);
    }
    void maskStage() {
        brush();
        shower(300);
        towel();
    }

    // --- the face tools ---

    // Stage 3 stacks its tools: the steamer stands on the upper part of its picture, the
    // pimple remover lies on the left of its own.
    static Vec2 steamerGrip(const engine::Node* n) {
        const engine::Rect b = n->boundingBox();
        return {b.midX(), b.maxY() - 30};
    }
    static Vec2 removerGrip(const engine::Node* n) {
        const engine::Rect b = n->boundingBox();
        return {b.minX() + 0.2f * b.size.width, b.midY()};
    }
    void steam(int moves = 200) {
        hold(steamerGrip(s->tools().toolLeft), moves, [](int i) {
            return Vec2{400.0f + float(i % 2) * 2, 420};
        });
        h->step(0.1);
    }
    void pimples() {
        press(removerGrip(s->tools().toolMiddle));
        ASSERT_EQ(whatToMove, 5);
        Vec2 last = removerGrip(s->tools().toolMiddle);
        for (int guard = 0; guard < 40 && whatToMove == 5; ++guard) {
            for (const engine::Sprite* spot : s->targets().pimpleSpots) {
                if (spot->scaleX() == 0) continue;
                last = spot->position() + Vec2{100, -85};
                move(last);
                break;
            }
        }
        release(last);
        h->step(0.6);
    }
    /// Where the finger holds the tweezers for their tip to lie on `target`'s visible box.
    Vec2 tweezersOver(const engine::Sprite* target) const {
        const engine::Rect v = target->visibleBoundingBox();
        return Vec2{v.midX(), v.midY()} + Vec2{150 * s->layout().sx, -60 * s->layout().sy};
    }
    /// Holds the tweezers with their tip over each hair in turn, 24 moves each.
    void tweezers() {
        waitIdle(s->timers().busyTimer);
        std::vector<Vec2> over;
        for (int i = 0; i < 5; ++i)
            for (const engine::Sprite* hair :
                 {s->targets().eyebrowHairsLeft[i], s->targets().eyebrowHairsRight[i]})
                over.push_back(tweezersOver(hair));
        hold(centre(s->tools().toolRight), 24 * 10, [&](int i) {
            return over[std::size_t(i / 24)] + Vec2{float(i % 2) * 2, 0};
        });
        h->step(0.6);
    }
    void cucumber(bool left, Vec2 eye) {
        waitIdle(s->timers().voiceTimer);
        const engine::Sprite* slice = left ? s->tools().sliceLeft : s->tools().sliceRight;
        hold(centre(slice), 20, [&](int i) { return eye + Vec2{0, float(-40 + 2 * i)}; });
        h->step(0.1);
    }
    void washCucumbers() {
        waitIdle(s->timers().busyTimer);
        hold(centre(s->tools().toolRight), 300, [](int i) {
            return Vec2{447.0f + float(i % 2) * 2, 460};
        });
        h->step(0.7);
    }
    void sponge(int bottle, int moves = 200) {
        engine::Sprite* sponge = bottle == 1 ? s->tools().shinerSponge1 : s->tools().shinerSponge2;
        waitIdle(sponge);
        hold(centre(sponge), moves, [](int i) { return Vec2{400.0f + float(i % 2) * 2, 400}; });
        h->step(0.6);
    }

    std::unique_ptr<Harness> h;
    SimpleCharacterSpa* s = nullptr;
};

TEST_F(Spa, EntryResetsTheCharacterAndLocksTouchesForFourSeconds) {
    enter([] {
        character_hair = 5;
        dress_dressGLob = 3;
        makeup_hairHue = 2.5f;
        subtag3 = 4;
        counter = 4;
        dust1 = 3;
    });
    EXPECT_EQ(character_hair, -1);
    EXPECT_EQ(dress_dressGLob, 0);
    EXPECT_FLOAT_EQ(makeup_hairHue, 0.2f);
    EXPECT_EQ(subtag3, 0);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(dust1, 0);
    EXPECT_EQ(I5_Height, 44);
    EXPECT_FLOAT_EQ(s->scaleY(), 0.8f);
    EXPECT_FLOAT_EQ(s->timers().background->scaleY(), 1.3f);
    EXPECT_EQ(s->targets().eyebrowHairsRight[0]->tag(), kDone);
    EXPECT_EQ(s->targets().pimpleSpots[0]->tag(), kDone);
    EXPECT_EQ(s->tools().toolLeft->fileName(), "mask_penal_1.png");
    EXPECT_EQ(s->tools().toolMiddle->opacity(), SimpleCharacterSpa::kDimmed);
    EXPECT_EQ(s->controls().prevArrow->opacity(), SimpleCharacterSpa::kDimmed);
    EXPECT_EQ(s->controls().homeButton->position(), Vec2(65, 930 + 88));
    EXPECT_EQ(s->controls().sceneNextArrow->position(), Vec2(100000, 100000));
    EXPECT_EQ(hostCalls("mainScreenFalse"), 1);
    EXPECT_GE(hostCalls("hideMore"), 1);

    // The pimple spots are seen and can be hit: a picture at least a fingertip wide.
    for (const engine::Sprite* spot : s->targets().pimpleSpots) {
        EXPECT_NE(spot->texture(), nullptr);
        EXPECT_GE(spot->boundingBox().size.width, 30);
        EXPECT_GT(spot->localZOrder(), s->timers().background->localZOrder());
    }

    h->step(1.0);
    EXPECT_EQ(count("IT'S TIME FOR THE SPA TREATMENT.mp3"), 1);
    EXPECT_FALSE(Director::shared().eventDispatcher().isEnabled());
    h->step(3.0);
    EXPECT_TRUE(Director::shared().eventDispatcher().isEnabled());
    // The back key does nothing.
    h->backKey();
    h->stepFrames(2);
    EXPECT_EQ(h->sceneName(), "SimpleCharacterSpa");
}

TEST_F(Spa, ArrowsWalkTheSixStagesAndStopAtTheEnds) {
    enter();
    pastEntry();
    arrow(false);
    EXPECT_EQ(counter, 1);
    const char* left[] = {
        "mask_penal_1.png", "mask_penal_2.png", "Steamer_penal.png", "mask_penal_3.png", "",
        "bottle_1.png"};
    const char* right[] = {"shower_penal.png", "shower_penal.png", "twezzer_penal.png",
                           "shower_penal.png", "shower_penal.png", "bottle_2.png"};
    for (int stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE(stage);
        toStage(stage);
        if (stage != 5) {
            EXPECT_EQ(s->tools().toolLeft->fileName(), left[stage - 1]);
        } else {
            EXPECT_FALSE(s->tools().toolLeft->isVisible());
        }
        EXPECT_EQ(s->tools().toolRight->fileName(), right[stage - 1]);
        EXPECT_EQ(s->tools().maskBrush->isVisible(), stage == 1 || stage == 2 || stage == 4);
        EXPECT_EQ(s->tools().sliceLeft->scaleX() != 0, stage == 5);
    }
    EXPECT_EQ(s->controls().nextArrow->opacity(), SimpleCharacterSpa::kDimmed);
    arrow(true);
    EXPECT_EQ(counter, 6);
    // A voice line's delay, and the 0.6 s after the shower goes back, hold the arrows back.
    s->timers().voiceTimer->runAction(engine::DelayTime::create(1.0f));
    tap(s->controls().prevArrow);
    EXPECT_EQ(counter, 6);
    waitIdle(s->timers().voiceTimer);
    s->timers().busyTimer->runAction(engine::DelayTime::create(0.6f));
    tap(s->controls().prevArrow);
    EXPECT_EQ(counter, 6);
    waitIdle(s->timers().busyTimer);
    tap(s->controls().prevArrow);
    EXPECT_EQ(counter, 5);
}

TEST_F(Spa, AMaskStageIsBrushedRinsedAndDried) {
    enter();
    pastEntry();
    brush(8);
    EXPECT_EQ(cou, 8);
    EXPECT_EQ(dust1, 0) << "8 markers leave the mask unfinished";
    brush();
    EXPECT_EQ(dust1, 1);
    EXPECT_EQ(maskdone, 1);
    EXPECT_EQ(count("Tool Complete 2.mp3"), 1);
    EXPECT_EQ(s->tools().toolMiddle->opacity(), SimpleCharacterSpa::kDimmed) << "towel not yet";

    // 256 working moves rinse from full opacity; an early release keeps what was reached.
    EXPECT_EQ(shower(100), 100);
    EXPECT_EQ(s->character().maskSprite->opacity(), 155);
    EXPECT_EQ(dust1, 1);
    const int rest = shower(300);
    EXPECT_EQ(rest, 156);
    EXPECT_EQ(dust1, 2);
    EXPECT_EQ(s->character().dirtDust->scaleX(), 0);
    EXPECT_EQ(s->tools().toolMiddle->opacity(), 255);
    for (const engine::Sprite* drop : s->targets().waterDrops) EXPECT_EQ(drop->localZOrder(), 5);
    EXPECT_EQ(count("COOL SHOWER .mp3"), 1);

    towel();
    EXPECT_EQ(dust1, 3);
    EXPECT_TRUE(s->progress().stageDone1);
    EXPECT_EQ(s->tools().toolMiddle->opacity(), SimpleCharacterSpa::kDimmed);
    EXPECT_EQ(count("WIPE IT NICELY .mp3"), 1);
}

// The brush's sound plays when it first meets the mask and again each 1.02 s it keeps
// brushing, not on every move.
TEST_F(Spa, BrushingTheMaskPlaysItsSoundAboutOnceASecond) {
    enter();
    pastEntry();
    const Vec2 over = s->character().maskSprite->position();
    press(centre(s->tools().maskBrush));
    for (int i = 0; i < 300 && whatToMove != 0; ++i) move(over + Vec2{float(i % 2), 0});
    release(over);
    EXPECT_EQ(count("Mask Spread.mp3"), 5) << "5 s of brushing";
}

TEST_F(Spa, ABrushedMaskCoversTheDirtAndPimplesButNotTheEyesAndLips) {
    enter();
    pastEntry();
    auto drawIndex = [this](const engine::Node* n) {
        const auto& c = s->children();  // in drawing order
        return std::find(c.begin(), c.end(), n) - c.begin();
    };
    std::vector<const engine::Node*> under = {s->character().dirtDust, s->character().dirtStain};
    under.insert(under.end(), s->targets().pimpleSpots.begin(), s->targets().pimpleSpots.end());
    for (const engine::Node* n : under) {
        EXPECT_GT(drawIndex(n), drawIndex(s->timers().faceCanvas))
            << "dirt and pimples show on the face";
    }
    brush();
    ASSERT_EQ(maskdone, 1);
    const auto mask = drawIndex(s->character().maskSprite);
    EXPECT_GT(mask, drawIndex(s->timers().faceCanvas));
    for (const engine::Node* n : under) EXPECT_LT(drawIndex(n), mask);
    for (const engine::Sprite* n :
         {s->character().lips, s->character().eyebrows, s->character().blinkSprite}) {
        EXPECT_GT(drawIndex(n), mask);
    }
    // Rinsed and dried, the mask goes back under the face copy; the pimples show again.
    shower(300);
    towel();
    ASSERT_EQ(dust1, 3);
    EXPECT_LT(drawIndex(s->character().maskSprite), drawIndex(s->timers().faceCanvas));
    for (const engine::Sprite* spot : s->targets().pimpleSpots) {
        EXPECT_GT(drawIndex(spot), drawIndex(s->timers().faceCanvas));
    }
}

// A finished stage points on: the next-stage arrow pulses 1.0 -> 1.1 -> 1.0, over and over,
// from the stage's completion until the arrow is tapped; an unfinished stage leaves it still.
TEST_F(Spa, AFinishedStagesNextArrowPulsesUntilItIsTapped) {
    enter();
    pastEntry();
    brush(8);
    shower(300);
    Swing w = watchNextArrow(3);
    EXPECT_FLOAT_EQ(w.high, 1.0f) << "the stage is not finished";
    brush();
    shower(300);
    towel();
    ASSERT_TRUE(s->progress().stageDone1);
    w = watchNextArrow(4);
    EXPECT_FLOAT_EQ(w.low, 1.0f);
    EXPECT_NEAR(w.high, 1.1f, 0.005f);
    EXPECT_GE(w.returns, 2) << "it repeats";

    arrow(true);
    ASSERT_EQ(counter, 2);
    w = watchNextArrow(3);
    EXPECT_FLOAT_EQ(w.low, 1.0f);
    EXPECT_FLOAT_EQ(w.high, 1.0f) << "the tap ends the pulse";
}

TEST_F(Spa, BrushingAgainAfterAPartialRinseRestoresTheMask) {
    enter();
    pastEntry();
    brush();
    shower(50);
    ASSERT_LT(s->character().maskSprite->opacity(), 255);
    ASSERT_GE(std::count_if(s->targets().maskMarkers.begin(), s->targets().maskMarkers.end(),
                            [](const engine::Sprite* m) { return m->tag() == 10; }),
              9);
    press(centre(s->tools().maskBrush));
    EXPECT_EQ(s->character().maskSprite->opacity(), 255);
    EXPECT_EQ(s->character().maskSprite->localZOrder(), 3) << "the face copy covers the mask again";
    EXPECT_EQ(cou, 0);
    for (const engine::Sprite* m : s->targets().maskMarkers) EXPECT_EQ(m->tag(), kDone);
    release(centre(s->tools().maskBrush));
}

TEST_F(Spa, ShoweringAnUnbrushedStageOnlyBringsTowelAndDrops) {
    enter();
    pastEntry();
    EXPECT_EQ(shower(300), 300) << "the touch never ends: nothing advances";
    EXPECT_EQ(s->tools().toolMiddle->opacity(), 255);
    for (const engine::Sprite* drop : s->targets().waterDrops) EXPECT_EQ(drop->localZOrder(), 5);
    EXPECT_EQ(dust1, 0);
    EXPECT_EQ(s->character().dirtDust->scaleX(), 1);

    // Wiping those drops before any mask was rinsed does not advance the stage either.
    towel();
    for (const engine::Sprite* drop : s->targets().waterDrops) EXPECT_EQ(drop->localZOrder(), 0);
    EXPECT_EQ(dust1, 0);
    EXPECT_FALSE(s->progress().stageDone1);
    EXPECT_EQ(s->tools().toolMiddle->opacity(), SimpleCharacterSpa::kDimmed);
}

TEST_F(Spa, SteamerNeedsOneHoldOf150MovesOverTheFace) {
    enter();
    pastEntry();
    toStage(3);
    steam(149);
    EXPECT_EQ(timer, 149);
    EXPECT_NE(s->effects().steamEffect->tag(), kDone);
    steam(20);
    EXPECT_EQ(timer, 20) << "a new hold starts from 0";
    steam();
    EXPECT_EQ(timer, -1);
    EXPECT_EQ(s->effects().steamEffect->tag(), kDone);
    EXPECT_TRUE(s->progress().steamCelebrated);
    // The steam sound starts once per pick, and again only after a release.
    EXPECT_EQ(count("steam machine.mp3"), 3);
}

TEST_F(Spa, PimplesGoUnderTheRemoversTipAndHairsOneEvery300ms) {
    enter();
    pastEntry();
    toStage(3);
    // The tool's own box over a spot does not count: only its tip.
    press(removerGrip(s->tools().toolMiddle));
    ASSERT_EQ(whatToMove, 5);
    move(s->targets().pimpleSpots[4]->position());
    EXPECT_NE(s->targets().pimpleSpots[4]->scaleX(), 0);
    release(s->targets().pimpleSpots[4]->position());
    h->step(0.6);
    pimples();
    for (const engine::Sprite* spot : s->targets().pimpleSpots) EXPECT_EQ(spot->scaleX(), 0);
    EXPECT_EQ(count("pimple remove.mp3"), 11);
    EXPECT_EQ(pimpcount, 0);
    EXPECT_EQ(s->targets().pimpleSpots[0]->tag(), kDone);

    const double t0 = h->time();
    tweezers();
    int plucked = 0;
    for (int i = 0; i < 5; ++i)
        plucked += (s->targets().eyebrowHairsLeft[i]->tag() == i + 1) +
                   (s->targets().eyebrowHairsRight[i]->tag() == i + 1 || i == 0);
    EXPECT_EQ(plucked, 10);
    EXPECT_EQ(s->targets().eyebrowHairsRight[0]->tag(), kDone);
    EXPECT_EQ(count("tweezer.mp3"), 10);
    EXPECT_GE(h->time() - t0, 9 * 0.3);
    EXPECT_EQ(count("MY EYE BROWS ARE IN SHAPE .mp3"), 1);
    const int chimes = count("Tool Complete 2.mp3");

    // The eyebrows are done once: the tweezers swept over the face and neck again, where
    // the plucked hairs fell, pluck nothing.
    h->step(2);
    waitIdle(s->timers().busyTimer);
    hold(centre(s->tools().toolRight), 40 * 30, [](int i) {
        return Vec2{250.0f + float(i % 40) * 10, 150.0f + float(i / 40) * 20};
    });
    h->step(0.6);
    EXPECT_EQ(count("tweezer.mp3"), 10);
    EXPECT_EQ(count("MY EYE BROWS ARE IN SHAPE .mp3"), 1);
    EXPECT_EQ(count("Tool Complete 2.mp3"), chimes);
    EXPECT_EQ(s->targets().eyebrowHairsRight[0]->tag(), kDone);
}

// A stray hair's picture covers most of the window, but only the hair itself can be plucked:
// the tweezers' tip on her neck, cheek or forehead plucks nothing, the tip on a hair plucks it.
TEST_F(Spa, TheTweezersPluckOnlyTheHairTheirTipIsOn) {
    enter();
    pastEntry();
    toStage(3);
    waitIdle(s->timers().busyTimer);
    const Vec2 tipOffset{150 * s->layout().sx, -60 * s->layout().sy};
    const Vec2 elsewhere[] = {
        {384, 380}, {300, 520}, {470, 520}, {384, 700}};  // neck, cheeks, brow
    hold(centre(s->tools().toolRight), 4 * 30, [&](int i) {
        return elsewhere[i / 30] + tipOffset + Vec2{float(i % 2) * 2, 0};
    });
    h->step(0.6);
    EXPECT_EQ(count("tweezer.mp3"), 0);
    waitIdle(s->timers().busyTimer);
    hold(centre(s->tools().toolRight), 20, [&](int i) {
        return tweezersOver(s->targets().eyebrowHairsLeft[2]) + Vec2{float(i % 2), 0};
    });
    EXPECT_EQ(count("tweezer.mp3"), 1);
    EXPECT_EQ(s->targets().eyebrowHairsLeft[2]->tag(), 3);
}

TEST_F(Spa, CucumbersGoOnTheEyesInEitherOrderAndFallElsewhere) {
    enter();
    pastEntry();
    toStage(5);
    // Released away from the eyes: it falls off the screen and the slice comes back.
    cucumber(true, {150, 700});
    h->step(0.5);
    EXPECT_FALSE(s->tools().cucumberLeft->isVisible());
    EXPECT_FALSE(s->progress().cucumberLeftPlaced);
    EXPECT_NE(s->tools().sliceLeft->scaleX(), 0);
    // Left onto the right eye, then right onto the left one.
    const Vec2 leftEye = s->targets().eyeTargetLeft->position() + Vec2{0, -60};
    const Vec2 rightEye = s->targets().eyeTargetRight->position() + Vec2{0, -60};
    cucumber(true, rightEye);
    EXPECT_TRUE(s->progress().cucumberLeftPlaced);
    EXPECT_EQ(s->targets().eyeTargetRight->opacity(), SimpleCharacterSpa::kEyeTaken);
    cucumber(false, leftEye);
    EXPECT_TRUE(s->progress().cucumberRightPlaced);
    EXPECT_EQ(s->targets().eyeTargetLeft->opacity(), SimpleCharacterSpa::kEyeTaken);
    EXPECT_TRUE(s->progress().cucumbersDone);
    EXPECT_TRUE(s->progress().dishLocked);

    washCucumbers();
    EXPECT_EQ(s->character().pouchMaskLeft->scaleX(), 0);
    EXPECT_EQ(s->character().pouchMaskRight->scaleX(), 0);
    EXPECT_EQ(maskdone, 2);
    EXPECT_GE(count("NICE 1.mp3"), 1);
}

TEST_F(Spa, LeavingStageFiveWithCucumbersOnTheEyesFreesThemForTheNextVisit) {
    enter();
    pastEntry();
    toStage(5);
    cucumber(true, s->targets().eyeTargetLeft->position() + Vec2{0, -60});
    ASSERT_TRUE(s->progress().cucumberLeftPlaced);
    arrow(true);
    arrow(false);
    ASSERT_EQ(counter, 5);
    EXPECT_EQ(s->targets().eyeTargetLeft->opacity(), 255);
    cucumber(true, s->targets().eyeTargetLeft->position() + Vec2{0, -60});
    cucumber(false, s->targets().eyeTargetRight->position() + Vec2{0, -60});
    EXPECT_TRUE(s->progress().cucumberLeftPlaced && s->progress().cucumberRightPlaced);
    washCucumbers();
    EXPECT_EQ(s->character().pouchMaskLeft->scaleX(), 0);
}

TEST_F(Spa, ShinerRubsCountOnlyOverTheFaceAndWithinOneHold) {
    enter();
    pastEntry();
    toStage(6);
    // Rubs away from the face do not count.
    hold(centre(s->tools().shinerSponge1), 200, [](int i) {
        return Vec2{700.0f + float(i % 2), 900};
    });
    EXPECT_EQ(cou, 0);
    EXPECT_NE(s->tools().shinerSponge1->tag(), kDone);
    h->step(0.6);
    sponge(1, 149);
    EXPECT_NE(s->tools().shinerSponge1->tag(), kDone) << "an early release loses the count";
    sponge(1);
    EXPECT_EQ(s->tools().shinerSponge1->tag(), kDone);
    EXPECT_EQ(count("IT'S SO SHINY .mp3"), 1);
    sponge(2);
    EXPECT_EQ(s->tools().shinerSponge2->tag(), kDone);
    EXPECT_EQ(count("WOW MY FACE IS GLOWING .mp3"), 1);
}

TEST_F(Spa, TheSteamerAndEachShinerLeaveTheirResultOnTheFaceWhileTheirStageShows) {
    enter();
    pastEntry();
    auto dropsAt = [this](int z) {
        return std::all_of(s->targets().waterDrops.begin(), s->targets().waterDrops.end(),
                           [z](const engine::Sprite* d) { return d->localZOrder() == z; });
    };
    const engine::Rect face = s->character().facePicture->boundingBox();
    toStage(3);
    EXPECT_TRUE(dropsAt(0));
    steam();
    ASSERT_EQ(s->effects().steamEffect->tag(), kDone);
    EXPECT_TRUE(dropsAt(5)) << "the steam leaves drops running down her face";
    arrow(true);
    EXPECT_TRUE(dropsAt(0));
    arrow(false);
    EXPECT_TRUE(dropsAt(5)) << "back on the steamer's stage";

    toStage(6);
    EXPECT_FLOAT_EQ(s->effects().glowEffect->scale(), 0);
    EXPECT_FLOAT_EQ(s->effects().sparkleEffect->scale(), 0);
    sponge(1);
    ASSERT_EQ(s->tools().shinerSponge1->tag(), kDone);
    EXPECT_FLOAT_EQ(s->effects().glowEffect->scale(), 1) << "bottle 1's glow stays on her cheek";
    EXPECT_TRUE(face.containsPoint(s->effects().glowEffect->position()));
    EXPECT_FLOAT_EQ(s->effects().sparkleEffect->scale(), 0);
    sponge(2);
    ASSERT_EQ(s->tools().shinerSponge2->tag(), kDone);
    EXPECT_FLOAT_EQ(s->effects().glowEffect->scale(), 1);
    EXPECT_FLOAT_EQ(s->effects().sparkleEffect->scale(), 1);
    EXPECT_TRUE(face.containsPoint(s->effects().sparkleEffect->position()));
    EXPECT_NE(s->effects().sparkleEffect->position(), s->effects().glowEffect->position());
    arrow(false);
    EXPECT_FLOAT_EQ(s->effects().glowEffect->scale(), 0);
    EXPECT_FLOAT_EQ(s->effects().sparkleEffect->scale(), 0);
    EXPECT_TRUE(dropsAt(0));
}

TEST_F(Spa, TheWholeTreatmentCompletesOnceAndHomeLeavesWithOneAdvertisement) {
    enter();
    pastEntry();
    maskStage();
    ASSERT_TRUE(s->progress().stageDone1);
    toStage(2);
    maskStage();
    ASSERT_TRUE(s->progress().stageDone2);
    toStage(3);
    steam();
    pimples();
    EXPECT_FLOAT_EQ(watchNextArrow(1.2).high, 1.0f) << "the eyebrows are not done";
    tweezers();
    EXPECT_GT(watchNextArrow(1.2).high, 1.05f) << "stage 3 is finished";
    toStage(4);
    maskStage();
    ASSERT_TRUE(s->progress().stageDone4);
    toStage(5);
    cucumber(true, s->targets().eyeTargetLeft->position() + Vec2{0, -60});
    cucumber(false, s->targets().eyeTargetRight->position() + Vec2{0, -60});
    EXPECT_FLOAT_EQ(watchNextArrow(1.2).high, 1.0f) << "the cucumbers are still on";
    washCucumbers();
    EXPECT_GT(watchNextArrow(1.2).high, 1.05f) << "stage 5 is finished";
    toStage(6);
    EXPECT_FALSE(s->isTreatmentComplete());
    sponge(1);
    sponge(2);
    EXPECT_TRUE(s->isTreatmentComplete());
    EXPECT_EQ(count("I am looking so beautiful.mp3"), 1);
    EXPECT_GT(s->controls().homeButton->numberOfRunningActions(), 0) << "the home button pulses";
    // Once: more tool use celebrates nothing again.
    sponge(1);
    EXPECT_EQ(count("I am looking so beautiful.mp3"), 1);

    waitIdle(s->timers().voiceTimer);
    testHost().clear();
    h->audio().clearRecords();
    tap(s->controls().homeButton);
    tap(s->controls().homeButton);  // a second tap asks for nothing more
    h->step(0.3);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1);
    EXPECT_EQ(count("tap button.mp3"), 1);
    h->step(0.3);
    EXPECT_EQ(h->sceneName(), "Level_Screen");
}

TEST_F(Spa, HomeWaitsWhileAVoiceLineRuns) {
    enter();
    pastEntry();
    s->timers().voiceTimer->runAction(engine::DelayTime::create(1.49f));
    tap(s->controls().homeButton);
    h->step(0.5);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 0);
    EXPECT_EQ(h->sceneName(), "SimpleCharacterSpa");
}

// Missing spa files: each is one log line, and its stage can still be completed.
TEST_F(Spa, MissingPicturesParticlesAndSoundsLeaveTheStagesPlayable) {
    namespace fs = std::filesystem;
    const std::set<std::string> missing = {"mask_pbrush_1.png", "towel_use.png",
                                           "Water_Drop.png",    "shower_view1_particle.plist",
                                           "Shower.mp3",        "pimplyeDumy.png"};
    fs::path dir;
    enter([&] {
        const fs::path source(Director::shared().fileUtils().searchPaths().front());
        dir = fs::path(h->dataDir()) / "assets";
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(source)) {
            if (missing.count(entry.path().filename().string())) continue;
            fs::create_symlink(entry.path(), dir / entry.path().filename());
        }
        Director::shared().fileUtils().setSearchPaths({dir.string()});
        Director::shared().textureLoader().removeAllTextures();
    });
    pastEntry();
    maskStage();
    EXPECT_TRUE(s->progress().stageDone1);
    toStage(3);
    pimples();
    EXPECT_EQ(s->targets().pimpleSpots[0]->tag(), kDone);
    // The sound player of the window logs a missing sound itself; here only the pictures
    // and the particle file are asked for by name.
    for (const std::string& file : missing) {
        if (file.ends_with(".mp3")) continue;
        int lines = 0;
        for (const auto& line : h->logs()) lines += line.text.find(file) != std::string::npos;
        EXPECT_EQ(lines, 1) << file;
    }
}

}  // namespace
