// The interval actions that change one property: value halfway, exact value at the end, start
// values captured when run, and what their reverse and clone do.

#include <cmath>
#include <functional>
#include <string>

#include "ActionFixture.h"

namespace engine::testing {
namespace {

// Each row is run by both suites below. The functions are stored rather than a node or an action,
// so every test prepares its own nodes and builds its own action. halfway and end are absolute
// readings of probe, not changes: a move by 100 from x 10 is written as 60 and 110.
struct PropertyCase {
    std::string name;
    std::function<void(Node&)> prepare;       // the node's state before the action runs
    std::function<ActionInterval*()> make;    // lasts 0.5 s
    std::function<float(const Node&)> probe;  // the property the action drives
    float halfway;
    float end;
};

// GoogleTest picks this overload up to print the parameter of a failing test; a type it cannot
// stream would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const PropertyCase& c) {
    return out << c.name;
}

float x(const Node& n) {
    return n.position().x;
}
// The jump rows read y because the arc is added to the straight path. JumpToY at half time is half
// of 80 plus the full height of 20, so 60; at the end the arc has come back to nothing and 80
// remains.
float y(const Node& n) {
    return n.position().y;
}
float opacity(const Node& n) {
    return n.opacity();
}
float scaleX(const Node& n) {
    return n.scaleX();
}
// Reading the vertical scale shows that a single factor reaches both axes (2 * 3 = 6, with 4
// halfway) and that a second factor is kept apart from the first (1.3 to 0.7 passes 1).
float scaleY(const Node& n) {
    return n.scaleY();
}
// The angle is read as stored, not wrapped to one turn, and the RotateTo rows depend on that. From
// 350 to 10 the short way is 20 degrees up, so the node ends at 370; from 725 to 0 the nearest
// equal angle is 720, with 722.5 halfway.
float rotation(const Node& n) {
    return n.rotation();
}
// Green is the channel with a target between the extremes: from white it goes 255, 155, 55, while
// red falls to 0 and blue stays at 255.
float green(const Node& n) {
    return n.color().g;
}

// clang-format off
const PropertyCase kProperties[] = {
    {"MoveByX", [](Node& n) { n.setPosition(10, 20); }, [] { return MoveBy::create(0.5f, {100, -40}); }, x, 60, 110},
    {"MoveByY", [](Node& n) { n.setPosition(10, 20); }, [] { return MoveBy::create(0.5f, {100, -40}); }, y, 0, -20},
    {"MoveToX", [](Node& n) { n.setPosition(7.7f, -3.3f); }, [] { return MoveTo::create(0.5f, {0.3f, 1.1f}); }, x, 4, 0.3f},
    {"MoveToY", [](Node& n) { n.setPosition(7.7f, -3.3f); }, [] { return MoveTo::create(0.5f, {0.3f, 1.1f}); }, y, -1.1f, 1.1f},
    {"ScaleByUniform", [](Node& n) { n.setScale(2); }, [] { return ScaleBy::create(0.5f, 3); }, scaleY, 4, 6},
    {"ScaleByXY", [](Node& n) { n.setScale(1); }, [] { return ScaleBy::create(0.5f, 2, 0.5f); }, scaleY, 0.75f, 0.5f},
    {"ScaleToUniform", [](Node& n) { n.setScale(1); }, [] { return ScaleTo::create(0.5f, 3); }, scaleX, 2, 3},
    {"ScaleToXY", [](Node& n) { n.setScale(1.3f); }, [] { return ScaleTo::create(0.5f, 2, 0.7f); }, scaleY, 1, 0.7f},
    {"RotateBy", [](Node& n) { n.setRotation(30); }, [] { return RotateBy::create(0.5f, -90); }, rotation, -15, -60},
    {"RotateToPlain", [](Node& n) { n.setRotation(0); }, [] { return RotateTo::create(0.5f, 90); }, rotation, 45, 90},
    {"RotateToShortWayUp", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(0.5f, 10); }, rotation, 360, 370},
    {"RotateToShortWayDown", [](Node& n) { n.setRotation(10); }, [] { return RotateTo::create(0.5f, 350); }, rotation, 0, -10},
    {"RotateToAcrossHalfTurn", [](Node& n) { n.setRotation(170); }, [] { return RotateTo::create(0.5f, -170); }, rotation, 180, 190},
    {"RotateToFromManyTurns", [](Node& n) { n.setRotation(725); }, [] { return RotateTo::create(0.5f, 0); }, rotation, 722.5f, 720},
    {"FadeTo", [](Node& n) { n.setOpacity(255); }, [] { return FadeTo::create(0.5f, 55); }, opacity, 155, 55},
    {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(0.5f); }, opacity, 128, 255},
    {"FadeOutFromPartial", [](Node& n) { n.setOpacity(200); }, [] { return FadeOut::create(0.5f); }, opacity, 100, 0},
    {"TintTo", [](Node& n) { n.setColor(colors::white); }, [] { return TintTo::create(0.5f, 0, 55, 255); }, green, 155, 55},
    {"JumpByX", [](Node& n) { n.setPosition(0, 0); }, [] { return JumpBy::create(0.5f, {100, 0}, 50, 1); }, x, 50, 100},
    {"JumpByTop", [](Node& n) { n.setPosition(0, 0); }, [] { return JumpBy::create(0.5f, {100, 0}, 50, 1); }, y, 50, 0},
    {"JumpToY", [](Node& n) { n.setPosition(0, 0); }, [] { return JumpTo::create(0.5f, {40, 80}, 20, 1); }, y, 60, 80},
    {"JumpTwiceLandsBetween", [](Node& n) { n.setPosition(0, 0); }, [] { return JumpBy::create(0.5f, {0, 0}, 30, 2); }, y, 0, 0},
};
// clang-format on

class PropertyAction : public ActionFixture, public ::testing::WithParamInterface<PropertyCase> {};

// At 60 ticks a second the 0.5 s action takes 30 ticks, so the probes sit at tick 15, tick 29 and
// tick 30.
TEST_P(PropertyAction, IsHalfwayAtHalfTimeAndExactAtTheEnd) {
    const PropertyCase& c = GetParam();
    Node* node = addNode();
    c.prepare(*node);
    node->runAction(c.make());
    tick(15);
    // FadeIn shows why half a step must pass: its true middle is 127.5 and its row says 128.
    EXPECT_NEAR(c.probe(*node), c.halfway, 0.51f);  // opacity rounds to whole steps
    // This makes 29 of the 30 ticks, the last moment at which the action must still be counted.
    // Changing the duration in a row would break this count as well as the halfway value.
    tick(14);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    tick();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    // Compared without tolerance: the last step has to land on the target itself, such as 0.3f for
    // MoveToX coming from 7.7f, with no rounding left over from interpolation.
    EXPECT_EQ(c.probe(*node), c.end);
}

// The copy is taken while the original is a third of the way through, so any progress or start
// value carried over from the first node would make the second one finish early or in the wrong
// place.
TEST_P(PropertyAction, CloneRunsTheSameWayOnAnotherNode) {
    const PropertyCase& c = GetParam();
    Node* first = addNode();
    Node* second = addNode();
    c.prepare(*first);
    c.prepare(*second);
    Action* original = first->runAction(c.make());
    tick(10);
    second->runAction(original->clone());  // a fresh copy: starts from its own beginning
    // The first node has now had 10 + 20 = 30 ticks and is done, the second only 20.
    tick(20);
    EXPECT_EQ(c.probe(*first), c.end);
    // This needs every row to be away from its end value at two thirds of its time.
    // JumpTwiceLandsBetween, which starts and ends at 0, meets it because the node is then in the
    // air in its second jump.
    EXPECT_NE(c.probe(*second), c.end) << "the clone started 10 ticks later";
    tick(10);
    EXPECT_EQ(c.probe(*second), c.end);
}

// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, PropertyAction, ::testing::ValuesIn(kProperties),
                         [](const auto& info) { return info.param.name; });

// It holds a factory so that the action is created inside the running test, not while the table is
// being initialised before main.
struct ReverseCase {
    std::string name;
    std::function<ActionInterval*()> make;
};

// clang-format off
const ReverseCase kReversible[] = {
    {"MoveBy", [] { return MoveBy::create(0.2f, {30, -12}); }},
    {"JumpBy", [] { return JumpBy::create(0.2f, {30, 5}, 20, 3); }},
    {"ScaleBy", [] { return ScaleBy::create(0.2f, 2, 4); }},
    {"RotateBy", [] { return RotateBy::create(0.2f, 75); }},
    {"FadeOut", [] { return FadeOut::create(0.2f); }},
    {"Sequence", [] { return Sequence::create(MoveBy::create(0.1f, {5, 0}), ScaleBy::create(0.1f, 2), Hide::create()); }},
    {"Spawn", [] { return Spawn::create(MoveBy::create(0.1f, {5, 0}), RotateBy::create(0.2f, 10)); }},
    {"Repeat", [] { return Repeat::create(RotateBy::create(0.05f, 10), 3); }},
    {"Eased", [] { return EaseBackOut::create(MoveBy::create(0.2f, {-8, 8})); }},
    {"EasedRate", [] { return EaseIn::create(ScaleBy::create(0.2f, 0.5f), 2); }},
};
// clang-format on

class Reversible : public ActionFixture, public ::testing::WithParamInterface<ReverseCase> {};

// The action and its reverse run back to back in one sequence, so the reverse takes its start
// values from where the action left the node. MoveBy goes from x 3 to 33 and back to 3; ScaleBy
// takes the width from 1.5 to 3 and back.
TEST_P(Reversible, ActionThenItsReverseLeavesTheNodeAsItWas) {
    Node* node = addNode();
    node->setPosition(3, 4);
    node->setScale(1.5f);
    node->setRotation(20);
    // Full opacity is a precondition of the FadeOut row: its reverse is a FadeIn, which ends at
    // 255 whatever the opacity was before.
    node->setOpacity(255);
    ActionInterval* action = GetParam().make();
    // The sequence and the duration check need a FiniteTimeAction. The cast gives null both for a
    // missing reverse and for one of another type, and the assertion stops the test before it is
    // used.
    auto* reversed = dynamic_cast<FiniteTimeAction*>(action->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(reversed->duration(), action->duration());
    node->runAction(Sequence::create(action, reversed));
    ASSERT_GT(ticksUntilIdle(*node), 0);
    // Going there and back adds and multiplies floats, so a tiny remainder is allowed for these,
    // while opacity must match exactly.
    EXPECT_NEAR(node->position().x, 3, 1e-4);
    EXPECT_NEAR(node->position().y, 4, 1e-4);
    EXPECT_NEAR(node->scaleX(), 1.5f, 1e-5);
    EXPECT_NEAR(node->scaleY(), 1.5f, 1e-5);
    EXPECT_NEAR(node->rotation(), 20, 1e-4);
    EXPECT_EQ(node->opacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Reversible, ::testing::ValuesIn(kReversible),
                         [](const auto& info) { return info.param.name; });

// An absolute action knows only its target before it runs, not the value to go back to, so null is
// its answer. Callers have to check for it before they put a reverse into a sequence.
TEST(Irreversible, AbsoluteActionsHaveNoReverseAndNeitherDoSequencesOfThem) {
    EXPECT_EQ(MoveTo::create(1, {})->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(RotateTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(TintTo::create(1, {})->reverse(), nullptr);
    EXPECT_EQ(JumpTo::create(1, {}, 1, 1)->reverse(), nullptr);
    EXPECT_EQ(Place::create({})->reverse(), nullptr);
    EXPECT_EQ(RemoveSelf::create()->reverse(), nullptr);
    // A relative action, but undoing a factor of 0 would need a division by zero.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
    // One child without a reverse is enough to leave the whole group, ease or repeat without one,
    // even next to a delay.
    EXPECT_EQ(Sequence::create(DelayTime::create(1), MoveTo::create(1, {}))->reverse(), nullptr);
    EXPECT_EQ(Spawn::create(DelayTime::create(1), TintTo::create(1, {}))->reverse(), nullptr);
    EXPECT_EQ(EaseSineOut::create(MoveTo::create(1, {}))->reverse(), nullptr);
    EXPECT_EQ(RepeatForever::create(MoveTo::create(1, {}))->reverse(), nullptr);
    // There is no fixture here and the actions were never run, so the pool is drained by hand to
    // let go of them within this test.
    AutoreleasePool::current().drain();
}

TEST(ReverseKinds, FadeAndVisibilityActionsReverseIntoTheirOpposites) {
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Show*>(Hide::create()->reverse()), nullptr);
    // The opposite curve is needed to retrace the motion: an ease out played backwards in time is
    // an ease in. The delay is only something reversible to wrap.
    EXPECT_NE(dynamic_cast<EaseBackIn*>(EaseBackOut::create(DelayTime::create(1))->reverse()),
              nullptr);
    EXPECT_NE(dynamic_cast<EaseSineIn*>(EaseSineOut::create(DelayTime::create(1))->reverse()),
              nullptr);
    AutoreleasePool::current().drain();
}

using PropertyActions = ActionFixture;

TEST_F(PropertyActions, RunningTheSameActionAgainStartsFromTheNodesStateThen) {
    Node* node = addNode();
    // The reference keeps the action alive between the two runs, after the node has finished with
    // it.
    RefPtr<Action> move(Sequence::create(MoveBy::create(0.1f, {10, 0}), ScaleBy::create(0.1f, 2)));
    node->runAction(move.get());
    ticksUntilIdle(*node);
    node->setPosition(100, 0);
    node->runAction(move.get());
    // Two steps of 0.1 s are 6 ticks each, and the second run must take the full time again.
    EXPECT_EQ(ticksUntilIdle(*node), 12);
    EXPECT_EQ(node->position(), (Vec2{110, 0}));
    // Only the position was reset in between, so the scale doubles twice: 1, 2, 4.
    EXPECT_EQ(node->scale(), 4);
}

TEST_F(PropertyActions, BlinkHidesForTheFirstHalfOfEachSliceAndRestoresVisibility) {
    for (bool visibleBefore : {true, false}) {
        Node* node = addNode();
        node->setVisible(visibleBefore);
        node->runAction(Blink::create(1, 2));  // two slices of 0.5 s
        // A slice is 30 ticks, hidden for the first 15. Ticks 10 and 40 are each 10 ticks into a
        // slice, and 20 and 50 are each 20 in, well away from the switches at 15, 30 and 45.
        const int probes[] = {10, 20, 40, 50};
        const bool expected[] = {false, true, false, true};
        int now = 0;
        for (int i = 0; i < 4; ++i) {
            tick(probes[i] - now);
            now = probes[i];
            EXPECT_EQ(node->isVisible(), expected[i]) << "tick " << now;
        }
        tick(60 - now);
        EXPECT_EQ(node->numberOfRunningActions(), 0);
        // The last slice ends with the node shown, so the run that began hidden is the one that
        // proves the old state is put back.
        EXPECT_EQ(node->isVisible(), visibleBefore);
    }
}

}  // namespace
}  // namespace engine::testing
