/*
 * Turns a mouse press, its moves and its release into touches of one or two fingers; the finger
 * count chosen at the press holds until the next press.
 */
#include "MouseFingers.h"

namespace lumisette {

using engine::TouchPhase;

void MouseFingers::press(engine::Vec2 pixel, bool twoFingers, engine::Size frame) {
    m_twoFingers = twoFingers;
    fingers(TouchPhase::Began, pixel, frame);
}

void MouseFingers::move(engine::Vec2 pixel, engine::Size frame) {
    if (m_down) fingers(TouchPhase::Moved, pixel, frame);
}

void MouseFingers::release(engine::Vec2 pixel, engine::Size frame) {
    if (m_down) fingers(TouchPhase::Ended, pixel, frame);
}

void MouseFingers::fingers(TouchPhase phase, engine::Vec2 pixel, engine::Size frame) {
    m_down = phase != TouchPhase::Ended;
    m_deliver(phase, 0, pixel);
    // In a 960x640 frame a pixel at (100, 200) puts finger 1 at (860, 440).
    if (m_twoFingers) m_deliver(phase, 1, {frame.width - pixel.x, frame.height - pixel.y});
}

}  // namespace lumisette
