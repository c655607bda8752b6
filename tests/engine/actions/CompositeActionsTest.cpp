// Sequence, Spawn, Repeat and RepeatForever: how long they last, when their children start and
// what they leave behind.

#include <string>
#include <vector>

#include "ActionFixture.h"

namespace engine::testing {
namespace {

using Composite = ActionFixture;

// Checks the composites by counting ticks of 1/60 s, so that 0.1 s is six ticks, and by reading
// the node's state or the calls made by CallFunc children. Time left over when one child ends
// passes to the next within the same tick, and a composite counts as one running action of the
// node however many children it has. Stopping a composite must also stop the child it is running,
// which the last tests observe through Blink restoring visibility.
TEST_F(Composite, SequenceStartsEachChildWhereThePreviousOneLeftTheNode) {
    Node* node = addNode();
    node->runAction(Sequence::create(MoveTo::create(0.1f, {100, 0}), MoveBy::create(0.1f, {0, 10}),
                                     RotateBy::create(0.1f, 45)));
    tick(6);
    EXPECT_EQ(node->position().x, 100);
    EXPECT_NEAR(node->position().y, 0, 1e-4);  // the next move got the tick's leftover only
    EXPECT_EQ(node->rotation(), 0);
    // Three of the second move's six ticks have passed, so it is halfway: y is 5 of 10.
    tick(3);
    EXPECT_NEAR(node->position().y, 5, 1e-3);
    tick(3);
    EXPECT_EQ(node->position(), (Vec2{100, 10}));
    EXPECT_EQ(ticksUntilIdle(*node), 6);
    EXPECT_EQ(node->rotation(), 45);
}

TEST_F(Composite, InstantChildrenRunInTheTickTheIntervalBeforeThemEnds) {
    Node* node = addNode();
    std::vector<std::string> events;
    int now = 0;
    auto note = [&](std::string what) {
        // The label is captured by copy because the parameter is gone by the time the action runs;
        // the list and the tick counter are shared by reference.
        return CallFunc::create([&, what] { events.push_back(what + "@" + std::to_string(now)); });
    };
    node->runAction(Sequence::create(note("a"), DelayTime::create(0.1f), note("b"), note("c"),
                                     DelayTime::create(0.05f), note("d")));
    while (node->numberOfRunningActions() > 0 && now < 100) {
        // Counted before the tick, so a callback reads the number of the tick it runs in, starting
        // from 1.
        ++now;
        tick();
    }
    // The first callback waits for the first tick rather than firing inside runAction. The delays
    // end at 0.1 s and 0.15 s, ticks 6 and 9.
    EXPECT_EQ(events, (std::vector<std::string>{"a@1", "b@6", "c@6", "d@9"}));
}

// With no interval child the sequence has no time to wait for, so a single tick runs all three
// children and ends it.
TEST_F(Composite, SequenceOfInstantActionsCompletesOnItsFirstStep) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Sequence::create(Hide::create(), Place::create({3, 4}),
                                     CallFunc::create([&] { ++calls; })));
    tick();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->position(), (Vec2{3, 4}));
    EXPECT_EQ(calls, 1);
}

TEST_F(Composite, SequenceSkipsNullChildrenAndRefusesToBeEmpty) {
    // With nothing but nulls in the list there is no sequence to build, so create returns null
    // rather than an empty action.
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{nullptr, nullptr}), nullptr);
    Sequence* sequence = Sequence::create({DelayTime::create(0.1f), nullptr});
    ASSERT_NE(sequence, nullptr);
    // The null adds nothing to the duration.
    EXPECT_FLOAT_EQ(sequence->duration(), 0.1f);
}

// The children end on ticks 12 (move), 18 (rotation) and 30 (delay), and the instant call fires on
// tick 1. The checks stop at each of these points.
TEST_F(Composite, SpawnLastsItsLongestChildAndFinishesEachAtItsOwnEnd) {
    Node* node = addNode();
    int called = 0;
    node->runAction(Spawn::create(MoveBy::create(0.2f, {12, 0}), DelayTime::create(0.5f),
                                  RotateBy::create(0.3f, 90), CallFunc::create([&] { ++called; })));
    tick();
    EXPECT_EQ(called, 1);
    tick(11);
    EXPECT_EQ(node->position().x, 12);
    // At tick 12 the rotation has done 12 of its 18 ticks, about 60 of 90 degrees.
    EXPECT_LT(node->rotation(), 90);
    tick(6);
    EXPECT_EQ(node->rotation(), 90);
    // The one action left is the spawn itself, kept running by its delay.
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_EQ(ticksUntilIdle(*node), 12);  // 30 ticks in all
    EXPECT_EQ(node->position().x, 12);
    EXPECT_EQ(called, 1);
}

TEST_F(Composite, SpawnEndsAShortChildOnTheTickItsTimeIsReached) {
    Node* node = addNode();
    // Ticks count from 1, so 0 would mean the callback was not called.
    int calledOnTick = 0;
    int now = 0;
    // 0.15 s is nine ticks; in float the child ends a hair after the ninth tick's time.
    node->runAction(Spawn::create(
        Sequence::create(DelayTime::create(0.15f), CallFunc::create([&] { calledOnTick = now; })),
        DelayTime::create(0.4f)));
    while (node->numberOfRunningActions() > 0 && now < 100) {
        ++now;
        tick();
    }
    EXPECT_EQ(calledOnTick, 9);
    // The spawn still lasts its longer child: 0.4 s is 24 ticks.
    EXPECT_EQ(now, 24);
}

TEST_F(Composite, RepeatRunsExactlyItsNumberOfCycles) {
    Node* node = addNode();
    std::vector<int> cycleEnds;
    int now = 0;
    node->runAction(
        Repeat::create(Sequence::create(MoveBy::create(0.1f, {10, 0}),
                                        CallFunc::create([&] { cycleEnds.push_back(now); })),
                       3));
    while (node->numberOfRunningActions() > 0 && now < 100) {
        ++now;
        tick();
    }
    EXPECT_EQ(cycleEnds, (std::vector<int>{6, 12, 18}));
    EXPECT_EQ(now, 18);
    EXPECT_FLOAT_EQ(node->position().x, 30);  // each cycle starts where the last one ended
    // More than three further cycles' worth of ticks, to show that no fourth cycle starts.
    tick(20);
    EXPECT_EQ(cycleEnds.size(), 3u);
}

// A cycle of zero length uses up no time, so the four cycles all fit in the first tick.
TEST_F(Composite, RepeatOfAnInstantActionRunsAllCyclesInOneStep) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    tick();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// The action still needs one tick to finish, but its move must leave the node where it was.
TEST_F(Composite, RepeatZeroTimesDoesNothing) {
    Node* node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), 0));
    tick();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(node->position().x, 0);
}

TEST_F(Composite, NestedCompositesKeepTheirTiming) {
    Node* node = addNode();
    // 2 × (0.1 + max(0.05, 0.15)) = 0.5 s
    node->runAction(Sequence::create(
        Repeat::create(
            Sequence::create(DelayTime::create(0.1f), Spawn::create(MoveBy::create(0.05f, {1, 0}),
                                                                    ScaleBy::create(0.15f, 2))),
            2),
        Hide::create()));
    // One cycle is 0.25 s, 15 ticks; Hide takes no time and runs on tick 30.
    EXPECT_EQ(ticksUntilIdle(*node), 30);
    EXPECT_FLOAT_EQ(node->position().x, 2);
    // Each cycle doubles the scale the last one left: 1, 2, 4.
    EXPECT_FLOAT_EQ(node->scale(), 4);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(Composite, StoppingASequenceStopsItsRunningChild) {
    Node* node = addNode();
    node->setVisible(true);
    Action* sequence = node->runAction(
        Sequence::create(DelayTime::create(0.1f), Blink::create(1, 4), Show::create()));
    // Four blinks in 1 s make slices of 0.25 s whose hidden half is 0.125 s; five ticks in is
    // 0.083 s. The trailing Show is not due until 1.1 s, so it can't be what makes the node
    // visible below.
    tick(6 + 5);  // inside the blink's first, hidden half-slice
    ASSERT_FALSE(node->isVisible());
    node->stopAction(sequence);
    EXPECT_TRUE(node->isVisible());  // the blink put back what it found
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(Composite, StoppingRepeatForeverStopsItsCycle) {
    Node* node = addNode();
    node->setVisible(true);
    node->runAction(RepeatForever::create(Blink::create(0.5f, 1)));
    // The second cycle starts at tick 30, and ten ticks are 0.167 s of its 0.25 s hidden half.
    tick(40);  // 0.667 s: the second cycle's hidden half
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

}  // namespace
}  // namespace engine::testing
