#pragma once

#include <functional>

#include "base/Size.h"
#include "base/Vec2.h"
#include "input/EventDispatcher.h"

namespace lumisette {

/// The mouse as one finger, or with Ctrl held at the press as two: the second finger mirrors
/// the first about the frame's centre, so circling the centre turns two fingers and moving
/// towards or away from it pinches. Positions are window pixels (origin top-left).
class MouseFingers {
public:
    using Deliver = std::function<void(engine::TouchPhase phase, int finger, engine::Vec2 pixel)>;

    explicit MouseFingers(Deliver deliver) : m_deliver(std::move(deliver)) {}

    void press(engine::Vec2 pixel, bool twoFingers, engine::Size frame);
    /// Ignored while no button is down.
    void move(engine::Vec2 pixel, engine::Size frame);
    void release(engine::Vec2 pixel, engine::Size frame);
    bool isDown() const { return m_down; }

private:
    void fingers(engine::TouchPhase phase, engine::Vec2 pixel, engine::Size frame);

    Deliver m_deliver;
    bool m_down = false;
    bool m_twoFingers = false;
};

}  // namespace lumisette
