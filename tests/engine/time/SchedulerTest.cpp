/*
 * Pins down the tick on which one-shot timers, repeating timers, per-frame updates and actions
 * run, and their order within a frame. The fixture resets the shared Director and runs an empty
 * scene, so a node added to it is on stage at once. Time moves only through frames(), in steps of
 * 1/60 s, and delays turn into tick counts: 0.4 s is 24 ticks. Callbacks record into locals of the
 * test, often as the frame count since scheduling, because the Director's own count keeps rising
 * between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Director.h"
#include "scene/Scene.h"
#include "time/Action.h"
#include "time/Scheduler.h"

using namespace engine;

namespace {

// A delay of fixed length, enough to see the action phase from the scheduler's side.
class Wait : public ActionInterval {
public:
    static Wait* create(float seconds) {
        auto* w = new Wait();
        w->initWithDuration(seconds);
        w->autorelease();
        return w;
    }
    Action* clone() const override { return create(duration()); }
    void update(float) override {}
};

struct SchedulerTest : ::testing::Test {
    Director& d = Director::shared();
    Scene* scene = nullptr;
    void SetUp() override {
        d.reset();
        scene = Scene::create();
        d.runWithScene(scene);
    }
    void TearDown() override { d.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) d.mainLoop(1.0f / 60);
    }
};

}  // namespace

TEST_F(SchedulerTest, OneShotFiresOnTheFirstTickAtOrAfterItsDelay) {
    struct Case {
        float delay;
        int firingTick;
    } cases[] = {{0, 1}, {1.0f / 60, 1}, {0.4f, 24}, {1.0f, 60}, {0.41f, 25}};
    // A delay rounds up to whole ticks, with one tick as the minimum: 0.41 s is 24.6 ticks and
    // fires on 25, while 0 still waits for the next tick. At 0.4 s, rounding in the summed steps
    // must not push the firing to 25.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        Node* n = Node::create();
        scene->addChild(n);
        int firedAt = -1;
        const auto start = d.frameCount();
        n->scheduleOnce([&](float) { firedAt = int(d.frameCount() - start); }, c.delay, "once");
        // The five extra ticks would expose a second firing, which would overwrite firedAt.
        frames(c.firingTick + 5);
        EXPECT_EQ(firedAt, c.firingTick);
        EXPECT_FALSE(n->isScheduled("once"));
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, ActionsThenUpdatesThenTimersEachInRegistrationOrder) {
    std::vector<std::string> order;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // Here b registers before a although a was added to the scene first, so the expected order can
    // only come from registration. The timers are also registered ahead of the updates, yet must
    // run after them.
    b->scheduleOnce([&](float) { order.push_back("timer b"); }, 0, "t");
    a->scheduleOnce([&](float) { order.push_back("timer a"); }, 0, "t");
    d.scheduler().scheduleUpdate(
        b, [&](float) { order.push_back("update b"); }, false);
    d.scheduler().scheduleUpdate(
        a, [&](float) { order.push_back("update a"); }, false);
    a->runAction(Wait::create(0));
    // The action finishes in the action phase, so every later phase sees an idle node.
    d.scheduler().scheduleUpdate(
        scene, [&](float) { order.push_back(a->numberOfRunningActions() == 0 ? "idle" : "busy"); },
        false);
    frames(1);
    EXPECT_EQ(order,
              (std::vector<std::string>{"update b", "update a", "idle", "timer b", "timer a"}));
}

TEST_F(SchedulerTest, ReschedulingAPendingOneShotReplacesItsDelay) {
    int fired = 0;
    scene->scheduleOnce([&](float) { ++fired; }, 0.5f, "burst");
    frames(10);
    // The same key replaces both delay and callback. Adding 10 instead of 1 shows which callback
    // ran.
    scene->scheduleOnce([&](float) { fired += 10; }, 0.2f, "burst");
    frames(11);
    EXPECT_EQ(fired, 0);
    frames(1);  // 12 ticks = 0.2 s after the second request
    EXPECT_EQ(fired, 10);
    // The first request would have been due 20 ticks after the second one, well within these
    // frames, and would have made the total 11.
    frames(60);
    EXPECT_EQ(fired, 10);  // one burst only
}

TEST_F(SchedulerTest, TwoRequestsInOneFrameGiveOneCallWithTheSecond) {
    std::vector<int> calls;
    scene->scheduleOnce([&](float) { calls.push_back(1); }, 0, "reset");
    scene->scheduleOnce([&](float) { calls.push_back(2); }, 0, "reset");
    frames(3);
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST_F(SchedulerTest, RepeatingTimerAndUnscheduleFromItsOwnCallback) {
    int fired = 0;
    scene->schedule(
        [&](float) {
            // Firings fall 6 ticks apart, so the timer removes itself on tick 18; the 60 frames
            // would have room for ten.
            if (++fired == 3) scene->unschedule("tick");
        },
        0.1f, "tick");
    frames(60);
    EXPECT_EQ(fired, 3);
}

TEST_F(SchedulerTest, RepeatingTimerFirstFiresOneIntervalOrItsDelayAfterScheduling) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        int ticks;
        std::vector<int> firingTicks;
    } cases[] = {
        {1.02f, Scheduler::repeatForever, 0, 200, {62, 123, 184}},
        {0.5f, Scheduler::repeatForever, 0.2f, 100, {12, 42, 72}},
        {0.1f, 2, 0, 60, {6, 12, 18}},  // two repeats after the first firing
        {0, Scheduler::repeatForever, 0, 4, {1, 2, 3, 4}},
    };
    // A zero delay means the first firing waits one interval. The overshoot carries over: 1.02 s
    // is 61.2 ticks, so the multiples 61.2, 122.4 and 183.6 round up to 62, 123 and 184, where
    // restarting from each firing would give 62, 124 and 186.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        Node* n = Node::create();
        scene->addChild(n);
        std::vector<int> fired;
        const auto start = d.frameCount();
        n->schedule([&](float) { fired.push_back(int(d.frameCount() - start)); }, c.interval,
                    c.repeat, c.delay, "repeat");
        frames(c.ticks);
        // Removing the node ends its endless timer before `fired`, which the callback holds by
        // reference, goes out of scope.
        n->removeFromParent();
        EXPECT_EQ(fired, c.firingTicks);
    }
}

TEST_F(SchedulerTest, TimersOfANodeOffStageWaitUntilItEnters) {
    Node* n = Node::create();
    // Without a parent, the node needs this reference to survive the autorelease pool during the
    // frames before it is added.
    n->retain();
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 0, "t");
    frames(5);
    EXPECT_EQ(fired, 0);
    scene->addChild(n);
    frames(1);
    EXPECT_EQ(fired, 1);
    n->release();
}

TEST_F(SchedulerTest, DelayEndsOnItsTickAndTheCountDropsThen) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Wait::create(0.4f));
    frames(23);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    int countInTimer = -1;
    // The probe is due on tick 24, the tick that completes the 0.4 s. Timers run after actions, so
    // it must already see the count at 0.
    n->scheduleOnce([&](float) { countInTimer = n->numberOfRunningActions(); }, 0, "probe");
    frames(1);
    EXPECT_EQ(countInTimer, 0);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}
