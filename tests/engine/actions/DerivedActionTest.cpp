// The game derives its own actions from ActionInterval (a sound, tag and z-order changes); the
// composites must drive them like their own.

#include <algorithm>
#include <vector>

#include "ActionFixture.h"

namespace engine::testing {
namespace {

// Drives a test-defined interval action alone and inside composites, and counts the start, stop
// and update calls it receives. The test owns the Journal, and ZOrderTo only points to it, so it
// must outlive the actions. Clones and reverses write to the same Journal, which makes its counts
// totals over all runs.
struct Journal {
    int starts = 0;
    int stops = 0;
    std::vector<float> updates;
};

/// Sets the target's z-order when it ends; keeps a journal of the calls it gets.
class ZOrderTo : public ActionInterval {
public:
    // The action is autoreleased, so a caller that needs it beyond the current pool must hold a
    // reference, as the RefPtr in the clone test does.
    static ZOrderTo* create(float duration, int z, Journal* journal) {
        auto* action = new ZOrderTo(duration, z, journal);
        action->autorelease();
        return action;
    }
    // Returns the derived type so that the z-order work survives cloning. The z found at start is
    // not copied; the clone finds its own when it runs.
    ZOrderTo* clone() const override { return create(m_duration, m_z, m_journal); }
    // Meaningful once this action has started: before that m_previous is 0, not the target's
    // z-order.
    ZOrderTo* reverse() const override { return create(m_duration, m_previous, m_journal); }
    void startWithTarget(Node* target) override {
        // The base call sets m_target, which update relies on.
        ActionInterval::startWithTarget(target);
        m_previous = target->localZOrder();
        ++m_journal->starts;
    }
    void update(float t) override {
        m_journal->updates.push_back(t);
        // The exact comparison means the z-order changes only if the driver passes a final
        // progress of precisely 1; 0.9999 would leave it unchanged.
        if (t == 1) m_target->setLocalZOrder(m_z);
    }
    void stop() override {
        ++m_journal->stops;
        ActionInterval::stop();
    }

protected:
    ZOrderTo(float duration, int z, Journal* journal) : m_z(z), m_journal(journal) {
        initWithDuration(duration);
    }

private:
    int m_z;
    int m_previous = 0;
    Journal* m_journal;
};

using DerivedAction = ActionFixture;

TEST_F(DerivedAction, RunsAloneWithOneStartOneStopAndAFinalUpdateOfOne) {
    Journal journal;
    Node* node = addNode();
    node->runAction(ZOrderTo::create(0.05f, 5, &journal));
    EXPECT_EQ(ticksUntilIdle(*node), 3);
    EXPECT_EQ(journal.starts, 1);
    EXPECT_EQ(journal.stops, 1);
    // 0.05 s is three ticks with one update each; starting adds no extra update.
    ASSERT_EQ(journal.updates.size(), 3u);
    EXPECT_EQ(journal.updates.back(), 1);
    EXPECT_EQ(node->localZOrder(), 5);
}

TEST_F(DerivedAction, CompositesStartAndStopItOncePerRun) {
    Journal journal;
    Node* node = addNode();
    node->runAction(Sequence::create(
        Repeat::create(ZOrderTo::create(0.05f, 2, &journal), 2),
        Spawn::create(ZOrderTo::create(0.1f, 3, &journal), DelayTime::create(0.2f)),
        EaseSineOut::create(ZOrderTo::create(0.05f, 4, &journal))));
    EXPECT_EQ(ticksUntilIdle(*node), 21);  // 2 × 0.05 + 0.2 + 0.05 s
    // Two runs under Repeat, one under Spawn and one under the ease make four.
    EXPECT_EQ(journal.starts, 4);
    EXPECT_EQ(journal.stops, 4);
    // One final update per run, even for the 0.1 s child that ends halfway through its 0.2 s
    // spawn.
    EXPECT_EQ(std::count(journal.updates.begin(), journal.updates.end(), 1.0f), 4);
    EXPECT_EQ(node->localZOrder(), 4);
}

TEST_F(DerivedAction, CloneAndReverseKeepTheDerivedType) {
    Journal journal;
    Node* node = addNode();
    // A z-order of 1 differs from the initial m_previous of 0, so the last check can tell a
    // recorded value from the default.
    node->setLocalZOrder(1);
    // The reference keeps the action alive over the ticks between its creation and its own run.
    RefPtr<ZOrderTo> action(ZOrderTo::create(0.05f, 9, &journal));
    EXPECT_NE(dynamic_cast<ZOrderTo*>(action->clone()), nullptr);
    // A cloned sequence holds clones of it that do the same work.
    node->runAction(Sequence::create(action.get(), DelayTime::create(0.05f))->clone());
    EXPECT_EQ(ticksUntilIdle(*node), 6);
    EXPECT_EQ(node->localZOrder(), 9);
    // Run itself, then undone by its reverse, made from the z it found when run.
    node->setLocalZOrder(1);
    node->runAction(action.get());
    ticksUntilIdle(*node);
    ASSERT_EQ(node->localZOrder(), 9);
    // The reverse is made after the run, when m_previous holds the 1 set above.
    node->runAction(action->reverse());
    ticksUntilIdle(*node);
    EXPECT_EQ(node->localZOrder(), 1);
}

TEST_F(DerivedAction, StoppedBeforeItEndsGetsItsStopAndNoFinalUpdate) {
    Journal journal;
    Node* node = addNode();
    Action* action = node->runAction(RepeatForever::create(ZOrderTo::create(0.1f, 5, &journal)));
    // Three of six ticks, so progress is near one half when the stop arrives through
    // RepeatForever.
    tick(3);
    node->stopAction(action);
    EXPECT_EQ(journal.starts, 1);
    EXPECT_EQ(journal.stops, 1);
    EXPECT_EQ(std::count(journal.updates.begin(), journal.updates.end(), 1.0f), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

}  // namespace
}  // namespace engine::testing
