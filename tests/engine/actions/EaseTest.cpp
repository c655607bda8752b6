// Easing curves: their shape at a probe point, overshoot, exact ends when nested, and easing
// around composite actions.

#include <algorithm>
#include <functional>
#include <string>

#include "ActionFixture.h"

namespace engine::testing {
namespace {

// Eases moves and composites and checks both the path and the final position. One set of cases
// wraps a one-second move in each curve and probes it at a quarter of its time; the other nests
// curves and composites and compares the end position exactly. Cases hold functions rather than
// actions, so the actions are built when a test runs and not during static initialization.
struct CurveCase {
    std::string name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float atQuarter;  // eased progress at t = 0.25
};

// GoogleTest prints a parameter with this operator, so a failure shows the curve's name.
std::ostream& operator<<(std::ostream& out, const CurveCase& c) {
    return out << c.name;
}

// Reference values of the usual curves, worked out by hand from their formulas.
const CurveCase kCurves[] = {
    {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.817410f},
    {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.064137f},
    {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.382683f},
    {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.076120f},
    {"InRate2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.0625f},
    {"InRate3", [](ActionInterval* a) { return EaseIn::create(a, 3); }, 0.015625f},
    {"OutRate2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.5f},
    {"InOutRate2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.125f},
};

class EaseCurve : public ActionFixture, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(EaseCurve, ShapesProgressAndEndsExactlyOnTheTarget) {
    Node* node = addNode();
    node->setPosition(7.7f, -3.3f);
    // The inner move is linear over 1 s, so after 15 ticks the time is 0.25 and the distance
    // covered is 100 times the eased value. InRate2 gives 0.25 squared, 0.0625, so x is 13.95;
    // BackIn is negative there and puts x at about 1.3, behind the start.
    node->runAction(GetParam().wrap(MoveTo::create(1, {107.7f, 1.1f})));
    tick(15);
    EXPECT_NEAR(node->position().x, 7.7f + 100 * GetParam().atQuarter, 2e-3);
    EXPECT_EQ(ticksUntilIdle(*node), 45);
    // Exact equality, not a tolerance: the last step must land on the target itself.
    EXPECT_EQ(node->position(), (Vec2{107.7f, 1.1f}));
}

// Test names must be unique and made of letters, digits or underscores, so the case names have to
// be too.
INSTANTIATE_TEST_SUITE_P(Curves, EaseCurve, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return info.param.name; });

using Easing = ActionFixture;

TEST_F(Easing, BackOutOvershootsAndSettles) {
    Node* node = addNode();
    node->runAction(EaseBackOut::create(MoveBy::create(0.5f, {100, 0})));
    float furthest = 0;
    while (node->numberOfRunningActions() > 0) {
        tick();
        // Keeps the maximum over the ticks, since the final position says nothing about the
        // overshoot.
        furthest = std::max(furthest, node->position().x);
    }
    // The 30 ticks sample the curve and can step over its exact peak of 110, so the lower bound
    // leaves some room.
    EXPECT_GT(furthest, 109.5f);  // the curve peaks at 1.1
    EXPECT_LT(furthest, 110.01f);
    EXPECT_EQ(node->position().x, 100);
}

// A nesting to test. Each make must build an action of 0.3 s that ends at (0.3, 1.1), because the
// test checks the same tick count and end position for them all.
struct NestedCase {
    std::string name;
    std::function<ActionInterval*()> make;
};

std::ostream& operator<<(std::ostream& out, const NestedCase& c) {
    return out << c.name;
}

// clang-format off
const NestedCase kNested[] = {
    {"OutOfBackOut", [] { return EaseOut::create(EaseBackOut::create(MoveTo::create(0.3f, {0.3f, 1.1f})), 2.5f); }},
    {"SineOutOfInOut", [] { return EaseSineOut::create(EaseInOut::create(MoveTo::create(0.3f, {0.3f, 1.1f}), 3)); }},
    {"BackInOfSineIn", [] { return EaseBackIn::create(EaseSineIn::create(MoveTo::create(0.3f, {0.3f, 1.1f}))); }},
    {"EasedSequence", [] { return EaseBackOut::create(Sequence::create(MoveTo::create(0.1f, {50, 50}), MoveTo::create(0.2f, {0.3f, 1.1f}))); }},
    {"SequenceOfEased", [] { return Sequence::create(EaseSineOut::create(MoveTo::create(0.1f, {50, 50})), EaseIn::create(EaseBackOut::create(MoveTo::create(0.2f, {0.3f, 1.1f})), 2)); }},
    {"EasedSpawn", [] { return EaseSineOut::create(Spawn::create(DelayTime::create(0.1f), EaseBackOut::create(MoveTo::create(0.3f, {0.3f, 1.1f})))); }},
    {"EasedRepeat", [] { return EaseIn::create(Repeat::create(EaseBackOut::create(MoveTo::create(0.1f, {0.3f, 1.1f})), 3), 2); }},
};
// clang-format on

class NestedEase : public ActionFixture, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedEase, KeepsTheEndValueExact) {
    Node* node = addNode();
    node->setPosition(7.7f, -3.3f);  // a start from which start + (end - start) misses in float
    node->runAction(GetParam().make());
    // 0.3 s is 18 ticks in each case: 0.1 + 0.2 for the sequences, the longer child for the spawn,
    // 3 × 0.1 for the repeat. Easing changes progress, not duration.
    EXPECT_EQ(ticksUntilIdle(*node), 18);
    EXPECT_EQ(node->position(), (Vec2{0.3f, 1.1f}));
}

INSTANTIATE_TEST_SUITE_P(Nestings, NestedEase, ::testing::ValuesIn(kNested),
                         [](const auto& info) { return info.param.name; });

// BackOut runs past 1 and then comes back, so the sequence sees progress that is not steadily
// rising. Each callback must still fire once, and the move must still end on 10.
TEST_F(Easing, EasedSequenceStillRunsEveryChildOnce) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(EaseBackOut::create(
        Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++calls; }),
                         MoveBy::create(0.2f, {10, 0}), CallFunc::create([&] { ++calls; }))));
    // Two intervals of 0.2 s make 24 ticks; the callbacks add none.
    EXPECT_EQ(ticksUntilIdle(*node), 24);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->position().x, 10);
}

// Wrappers pass a null child on as a null result instead of wrapping it. Inside a Sequence such a
// result is then skipped like other null children.
TEST_F(Easing, EaseOfNothingIsNull) {
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::testing
