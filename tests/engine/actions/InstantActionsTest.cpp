// Instant actions, and the lifetime cases around them: a node removing itself mid-sequence,
// and callbacks that stop actions of the node they run on.

#include "ActionFixture.h"

namespace engine::testing {
namespace {

using InstantActions = ActionFixture;

/// A node that reports its destruction.
class Probe : public Node {
public:
    static Probe* create(bool* destroyed) {
        auto* probe = new Probe(destroyed);
        probe->autorelease();
        return probe;
    }

protected:
    explicit Probe(bool* destroyed) : m_destroyed(destroyed) {}
    ~Probe() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

TEST_F(InstantActions, ShowHidePlaceActOnTheirFirstStep) {
    Node* node = addNode();
    node->runAction(Hide::create());
    node->runAction(Place::create({7, -2}));
    EXPECT_TRUE(node->isVisible());
    tick();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->position(), (Vec2{7, -2}));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    node->runAction(Show::create());
    tick();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(InstantActions, CallFuncCallsOnceAndItsCloneCallsTheSameFunction) {
    Node* node = addNode();
    int calls = 0;
    CallFunc* call = CallFunc::create([&] { ++calls; });
    node->runAction(call->clone());
    node->runAction(call);
    tick(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(InstantActions, RemoveSelfInASequenceRemovesTheNodeAndRunsNothingAfterIt) {
    bool destroyed = false;
    bool ranAfter = false;
    Node* node = Probe::create(&destroyed);
    m_scene->addChild(node);
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                     CallFunc::create([&] { ranAfter = true; }),
                                     MoveBy::create(0.1f, {5, 5})));
    tick(5);
    EXPECT_EQ(m_scene->children().size(), 1u);
    tick();
    EXPECT_TRUE(m_scene->children().empty());
    EXPECT_TRUE(destroyed);  // the scene held the last reference; the frame's pool has drained
    EXPECT_FALSE(ranAfter);
    tick(12);  // nothing of the sequence is left to touch the freed node (ASan watches)
    EXPECT_FALSE(ranAfter);
}

TEST_F(InstantActions, RemoveSelfStopsTheNodesOtherActionsToo) {
    bool destroyed = false;
    int wiggles = 0;
    Node* node = Probe::create(&destroyed);
    m_scene->addChild(node);
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { ++wiggles; }))));
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    node->runAction(EaseSineOut::create(MoveBy::create(1, {100, 0})));
    tick(6);
    EXPECT_TRUE(destroyed);
    const int wigglesAtRemoval = wiggles;
    tick(30);
    EXPECT_EQ(wiggles, wigglesAtRemoval);
}

TEST_F(InstantActions, RemoveSelfInsideRepeatForeverEndsIt) {
    bool destroyed = false;
    Node* node = Probe::create(&destroyed);
    m_scene->addChild(node);
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create())));
    tick(3);
    EXPECT_TRUE(destroyed);
    tick(10);
}

TEST_F(InstantActions, RemoveSelfInsideASpawnStopsTheOtherChildren) {
    bool destroyed = false;
    Node* node = Probe::create(&destroyed);
    m_scene->addChild(node);
    node->runAction(Spawn::create(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), DelayTime::create(0.1f)),
        MoveBy::create(0.5f, {30, 0}), RotateBy::create(0.3f, 90)));
    tick(6);
    EXPECT_TRUE(destroyed);
    tick(30);
}

TEST_F(InstantActions, RemoveSelfOnANodeTheTestStillHoldsLeavesItIdle) {
    Node* node = addNode();
    RefPtr<Node> keep(node);
    node->runAction(Sequence::create(RemoveSelf::create(), Hide::create()));
    tick();
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// Whether the stopped action was run before or after the one whose callback stops it: the
// manager steps a node's actions in order, so both sides of the current one matter.
class StopFromCallback : public ActionFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(StopFromCallback, StoppingAnotherActionOfTheSameNodeIsSafe) {
    const bool victimFirst = GetParam();
    Node* node = addNode();
    bool ranAfterStop = false;
    auto runVictim = [&] {
        Action* victim = RepeatForever::create(RotateBy::create(0.1f, 30));
        victim->setTag(7);
        node->runAction(victim);
    };
    if (victimFirst) runVictim();
    node->runAction(Sequence::create(DelayTime::create(0.1f),
                                     CallFunc::create([&] { node->stopActionByTag(7); }),
                                     CallFunc::create([&] { ranAfterStop = true; })));
    if (!victimFirst) runVictim();
    tick(6);
    EXPECT_TRUE(ranAfterStop);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    const float rotation = node->rotation();
    tick(10);
    EXPECT_EQ(node->rotation(), rotation);
}

TEST_P(StopFromCallback, StoppingEveryActionFromInsideASequenceEndsThatSequence) {
    Node* node = addNode();
    bool ranAfterStop = false;
    if (GetParam()) node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(Sequence::create(
        DelayTime::create(0.1f), CallFunc::create([&] { node->stopAllActions(); }),
        CallFunc::create([&] { ranAfterStop = true; }), MoveBy::create(0.1f, {0, 50})));
    if (!GetParam()) node->runAction(MoveBy::create(1, {100, 0}));
    tick(6);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    tick(10);
    EXPECT_FALSE(ranAfterStop);
    EXPECT_EQ(node->position().y, 0);
    // The move got its steps up to the stop (a move run after the sequence misses the sixth).
    EXPECT_NEAR(node->position().x, GetParam() ? 10 : 100.0f * 5 / 60, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(VictimOrder, StopFromCallback, ::testing::Bool());

}  // namespace
}  // namespace engine::testing
