#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "TouchFingers.h"

using engine::TouchPhase;
using lumisette::TouchFingers;

TEST(TouchFingers, EachTouchDownHoldsItsOwnFingerUntilItEnds) {
    struct Event {
        TouchPhase phase;
        long identifier;
        std::optional<int> finger;
    };
    constexpr auto B = TouchPhase::Began, M = TouchPhase::Moved, E = TouchPhase::Ended,
                   C = TouchPhase::Cancelled;
    TouchFingers fingers(2);
    const std::vector<Event> table = {
        {B, 17, 2},
        {B, 4, 3},
        {M, 17, 2},
        {M, 4, 3},
        {E, 17, 2},             // ends with the finger it had
        {B, 9, 2},              // the lowest free finger again
        {B, 9, std::nullopt},   // a second start of a touch down
        {M, 17, std::nullopt},  // a touch that ended moves no more
        {C, 4, 3},
        {B, 5, 3},  // a cancel frees its finger too
        {M, 99, std::nullopt},
        {E, 99, std::nullopt},  // began before the game listened
        {E, 9, 2},
        {E, 5, 3},
        {B, 17, 2},  // identifiers may come back
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(fingers.finger(table[i].phase, table[i].identifier), table[i].finger)
            << "event " << i;
    }
}
