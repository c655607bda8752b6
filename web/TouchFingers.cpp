/*
 * Keeps a map of the touches now down, which a start adds to, a move only reads and an end or
 * cancel removes from.
 */
#include "TouchFingers.h"

#include <algorithm>

namespace lumisette {

std::optional<int> TouchFingers::finger(engine::TouchPhase phase, long identifier) {
    using engine::TouchPhase;
    auto found = m_down.find(identifier);
    if (phase == TouchPhase::Began) {
        if (found != m_down.end()) return std::nullopt;
        int finger = m_first;
        // The map is ordered by identifier, so each candidate is checked against all entries: from
        // 1, with 1 and 3 held, the new touch gets 2.
        while (std::any_of(m_down.begin(), m_down.end(),
                           [finger](const auto& entry) { return entry.second == finger; })) {
            ++finger;
        }
        m_down.emplace(identifier, finger);
        return finger;
    }
    if (found == m_down.end()) return std::nullopt;
    const int finger = found->second;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) m_down.erase(found);
    return finger;
}

}  // namespace lumisette
