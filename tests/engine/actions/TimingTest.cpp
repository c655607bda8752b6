// The timing contract the game's busy markers rely on: which tick an action finishes on, and
// that the running-action count is exact around it.

#include <vector>

#include "ActionFixture.h"

namespace engine::testing {
namespace {

using ActionTiming = ActionFixture;

TEST_F(ActionTiming, DelayOfPointFourFinishesOnTheTwentyFourthTick) {
    Node* node = addNode();
    node->runAction(DelayTime::create(0.4f));
    // A timer runs after the actions in each tick, so it sees the count of that same tick.
    std::vector<int> seenByTimer;
    node->schedule([&](float) { seenByTimer.push_back(node->numberOfRunningActions()); }, 0,
                   "probe");

    for (int i = 1; i <= 23; ++i) {
        tick();
        ASSERT_EQ(node->numberOfRunningActions(), 1) << "after tick " << i;
    }
    tick();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    ASSERT_EQ(seenByTimer.size(), 24u);
    EXPECT_EQ(seenByTimer[22], 1);
    EXPECT_EQ(seenByTimer[23], 0);
}

TEST_F(ActionTiming, SequenceCallsItsFunctionOnTheTickTheDelayEnds) {
    Node* node = addNode();
    int calledOnTick = 0;
    int tickNumber = 0;
    node->runAction(Sequence::create(DelayTime::create(0.4f),
                                     CallFunc::create([&] { calledOnTick = tickNumber; })));
    while (node->numberOfRunningActions() > 0 && tickNumber < 100) {
        ++tickNumber;
        tick();
    }
    EXPECT_EQ(calledOnTick, 24);
    EXPECT_EQ(tickNumber, 24);  // and the sequence is gone in that tick
}

TEST_F(ActionTiming, ActionRunsFromTheTickAfterItWasStarted) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1, {60, 0}));
    EXPECT_EQ(node->position().x, 0);  // nothing happens when run
    tick();
    EXPECT_NEAR(node->position().x, 1, 1e-4);  // one tick of 1/60 s
}

struct DurationCase {
    float seconds;
    int ticks;
};

class DelayDuration : public ActionFixture, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(DelayDuration, FinishesOnTheTickItsTimeIsReached) {
    Node* node = addNode();
    node->runAction(DelayTime::create(GetParam().seconds));
    EXPECT_EQ(ticksUntilIdle(*node), GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(Durations, DelayDuration,
                         ::testing::Values(DurationCase{0, 1}, DurationCase{1.0f / 60, 1},
                                           DurationCase{0.01f, 1}, DurationCase{0.02f, 2},
                                           DurationCase{0.1f, 6}, DurationCase{0.25f, 15},
                                           DurationCase{0.5f, 30}, DurationCase{1, 60},
                                           DurationCase{2, 120}, DurationCase{3.5f, 210}));

// Ten 0.1 s steps in one action: float rounding puts some boundaries a hair past the tick that
// reaches them, and they must still land on it.
TEST_F(ActionTiming, LongChainsOfStepsStayOnTheTickGrid) {
    const std::vector<int> expected{6, 12, 18, 24, 30, 36, 42, 48, 54, 60};
    for (bool asRepeat : {false, true}) {
        Node* node = addNode();
        std::vector<int> calls;
        int now = 0;
        auto step = [&] {
            return Sequence::create(DelayTime::create(0.1f),
                                    CallFunc::create([&] { calls.push_back(now); }));
        };
        if (asRepeat) {
            node->runAction(Repeat::create(step(), 10));
        } else {
            std::vector<FiniteTimeAction*> steps;
            for (int i = 0; i < 10; ++i) {
                steps.push_back(DelayTime::create(0.1f));
                steps.push_back(CallFunc::create([&] { calls.push_back(now); }));
            }
            node->runAction(Sequence::create(steps));
        }
        while (node->numberOfRunningActions() > 0 && now < 100) {
            ++now;
            tick();
        }
        EXPECT_EQ(calls, expected) << (asRepeat ? "repeat" : "sequence");
    }
}

TEST_F(ActionTiming, WiggleForeverKeepsTheCountAtOne) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.1f, 10), RotateTo::create(0.1f, -10))));
    for (int i = 1; i <= 600; ++i) {
        tick();
        ASSERT_EQ(node->numberOfRunningActions(), 1) << "after tick " << i;
        ASSERT_GE(node->rotation(), -10.001f);
        ASSERT_LE(node->rotation(), 10.001f);
        // Each half reaches its mark on time, cycle after cycle (the next half may already have
        // begun with the tick's leftover microseconds).
        if (i % 12 == 6) {
            ASSERT_NEAR(node->rotation(), 10, 1e-3) << "after tick " << i;
        }
        if (i % 12 == 0) {
            ASSERT_NEAR(node->rotation(), -10, 1e-3) << "after tick " << i;
        }
    }
}

TEST_F(ActionTiming, RepeatForeverCarriesLeftoverTimeIntoTheNextCycle) {
    Node* node = addNode();
    // 0.04 s cycles at 1/60 s ticks: the ends fall between ticks, so each tick's remainder must
    // be carried or the moves would fall behind the clock.
    node->runAction(RepeatForever::create(MoveBy::create(0.04f, {10, 0})));
    tick(60);  // one second: 25 cycles
    EXPECT_NEAR(node->position().x, 250, 1e-2);
    tick(1);
    EXPECT_NEAR(node->position().x, 250 + 10 * (1.0f / 60) / 0.04f, 1e-2);
}

TEST_F(ActionTiming, CountIsZeroWhenEveryActionIsDone) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0.1f, {5, 5}));
    node->runAction(Sequence::create(DelayTime::create(0.2f), Hide::create()));
    node->runAction(Spawn::create(FadeOut::create(0.3f), ScaleTo::create(0.05f, 2)));
    node->runAction(CallFunc::create([] {}));
    EXPECT_EQ(node->numberOfRunningActions(), 4);
    tick();
    EXPECT_EQ(node->numberOfRunningActions(), 3);  // the instant one went in its tick
    tick(5);
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    tick(6);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    tick(6);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    tick(10);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

}  // namespace
}  // namespace engine::testing
