#pragma once

#include <map>
#include <optional>

#include "input/EventDispatcher.h"

namespace lumisette {

/// The browser's touch identifiers (any numbers, reused once a touch ends) to the engine's
/// finger numbers: a new touch takes the lowest number from `first` up that no touch down
/// holds, and gives it back when it ends or is cancelled.
class TouchFingers {
public:
    explicit TouchFingers(int first) : m_first(first) {}

    /// The finger for this touch event; none for a touch that did not begin here (it began
    /// before the game listened) or a second start of a touch already down.
    std::optional<int> finger(engine::TouchPhase phase, long identifier);

private:
    int m_first;
    std::map<long, int> m_down;
};

}  // namespace lumisette
