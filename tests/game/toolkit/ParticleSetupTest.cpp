// The celebration layer: the two kinds of burst, the delay and the one-pending-request rule.

#include <gtest/gtest.h>

#include "Harness.h"
#include "LayerTestApp.h"
#include "nodes/ParticleSystem.h"
#include "scene/Scene.h"
#include "toolkit/ParticleSetup.h"

using lumisette::test::Harness;
using lumisette::test::HarnessOptions;
using lumisette::test::layerTestApp;

namespace {

HarnessOptions window(float w, float h) {
    return lumisette::test::layerTestWindow(w, h);
}

// Collects the emitters among the direct children, in child order, and ignores nodes of other
// types. The pointers are borrowed from the layer.
std::vector<engine::ParticleSystem*> emittersOf(engine::Node* layer) {
    std::vector<engine::ParticleSystem*> found;
    for (engine::Node* child : layer->children()) {
        if (auto* emitter = dynamic_cast<engine::ParticleSystem*>(child)) found.push_back(emitter);
    }
    return found;
}

class Celebration : public ::testing::Test {
protected:
    // Both members below are already initialised when this body runs, harness first and layer
    // second, so the scene exists to take the layer.
    Celebration() { h.scene()->addChild(layer, 100); }
    Harness h{window(768, 1024)};
    ParticleSetup* layer = ParticleSetup::create();
};

TEST_F(Celebration, SmallBurstWithItsChimeAtTheTappedPointOnTheNextTick) {
    // Even a delay of 0 waits for the next tick: the checks right after the call must find neither
    // emitter nor sound.
    layer->ResetParticle(false, {203, 738}, 0);
    EXPECT_TRUE(emittersOf(layer).empty());
    EXPECT_TRUE(h.effectsPlayed().empty());

    h.stepFrames(1);
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{"PARTICLE 1.mp3"});
    const auto emitters = emittersOf(layer);
    ASSERT_EQ(emitters.size(), 1u);
    EXPECT_EQ(emitters[0]->position(), (engine::Vec2{203, 738}));
    EXPECT_EQ(emitters[0]->localZOrder(), 10000);
    EXPECT_GT(emitters[0]->maxParticles(), 0);  // the description was found and read
}

TEST_F(Celebration, LargeBurstAtTheTopCentreWhateverThePosition) {
    layer->ResetParticle(true, {203, 738}, 0);
    h.stepFrames(1);
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{"particle.mp3"});
    const auto emitters = emittersOf(layer);
    ASSERT_EQ(emitters.size(), 1u);
    // Half the width of 768 and the full height of 1024; the requested (203, 738) is ignored for
    // the large burst.
    EXPECT_EQ(emitters[0]->position(), (engine::Vec2{384, 1024}));
    EXPECT_EQ(emitters[0]->localZOrder(), 9990);
}

TEST_F(Celebration, TwoRequestsInOneFrameGiveOneBurstOfTheSecond) {
    struct Case {
        bool firstPhase, secondPhase;
        engine::Vec2 secondPosition, expectedPosition;
        const char* expectedSound;
    };
    // The cases cover small after large, large after small, and small after small. Sound and
    // position must both come from the second request.
    const Case cases[] = {
        {true, false, {203, 738}, {203, 738}, "PARTICLE 1.mp3"},
        {false, true, {10, 10}, {384, 1024}, "particle.mp3"},
        {false, false, {500, 600}, {500, 600}, "PARTICLE 1.mp3"},
    };
    for (const Case& c : cases) {
        // A new harness per case, so the sounds and emitters counted below start from none.
        Harness fresh(window(768, 1024));
        ParticleSetup* celebration = ParticleSetup::create();
        fresh.scene()->addChild(celebration, 100);
        // (1, 1) is not expected in any case, so a burst placed by the first request would be
        // noticed.
        celebration->ResetParticle(c.firstPhase, {1, 1}, 0);
        celebration->ResetParticle(c.secondPhase, c.secondPosition, 0);
        // A full second is far longer than the zero delays, leaving time for an unwanted second
        // burst to appear.
        fresh.step(1.0);
        EXPECT_EQ(fresh.effectsPlayed(), std::vector<std::string>{c.expectedSound});
        const auto emitters = emittersOf(celebration);
        ASSERT_EQ(emitters.size(), 1u);
        EXPECT_EQ(emitters[0]->position(), c.expectedPosition);
    }
}

TEST_F(Celebration, ALaterRequestReplacesThePendingDelay) {
    layer->ResetParticle(false, {100, 100}, 0.2f);
    h.step(0.1);
    layer->ResetParticle(false, {300, 300}, 0.5f);  // the timer restarts with the new delay
    // Now at 0.5 s: the first request would have fired at 0.2 s, and the second is due at 0.1 +
    // 0.5 = 0.6 s. The next step, to 0.7 s, passes it.
    h.step(0.4);
    EXPECT_TRUE(emittersOf(layer).empty());
    h.step(0.2);
    const auto emitters = emittersOf(layer);
    ASSERT_EQ(emitters.size(), 1u);
    EXPECT_EQ(emitters[0]->position(), (engine::Vec2{300, 300}));
    EXPECT_EQ(h.effectsPlayed().size(), 1u);
}

TEST_F(Celebration, SeparateRequestsAfterEachBurstAddAnotherEmitter) {
    layer->ResetParticle(false, {100, 100}, 0);
    h.stepFrames(1);
    // The first request is spent once its burst has started, so this one replaces nothing and the
    // earlier emitter stays beside the new one.
    layer->ResetParticle(true, {100, 100}, 0);
    h.stepFrames(1);
    EXPECT_EQ(emittersOf(layer).size(), 2u);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{"PARTICLE 1.mp3", "particle.mp3"}));
}

TEST(CelebrationScale, EmitterScaledByTheDesignFactors) {
    Harness h(window(1536, 2048));
    ParticleSetup* layer = ParticleSetup::create();
    h.scene()->addChild(layer);
    layer->ResetParticle(true, {0, 0}, 0);
    h.stepFrames(1);
    const auto emitters = emittersOf(layer);
    ASSERT_EQ(emitters.size(), 1u);
    // The window is twice the 768 by 1024 design on both axes: 1536/768 = 2 and 2048/1024 = 2. The
    // burst's position follows the real window, at half of 1536 and the full 2048.
    EXPECT_FLOAT_EQ(emitters[0]->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(emitters[0]->scaleY(), 2.0f);
    EXPECT_EQ(emitters[0]->position(), (engine::Vec2{768, 2048}));
}

TEST(CelebrationScene, CreateSceneHoldsOneCelebrationLayer) {
    Harness h(window(768, 1024));
    engine::Scene* scene = ParticleSetup::createScene();
    ASSERT_EQ(scene->children().size(), 1u);
    EXPECT_NE(dynamic_cast<ParticleSetup*>(scene->children().front()), nullptr);
}

}  // namespace
