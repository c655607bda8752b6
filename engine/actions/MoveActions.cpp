/*
 * Turns progress t into positions for straight moves and hops. Starting an action records the
 * target's position, and later updates compute an absolute position from that record and t, so no
 * error builds up from tick to tick. Start must therefore come before update. Another action that
 * moves the same node meanwhile has its changes overwritten. JumpTo reuses the JumpBy path by
 * working out its delta at start.
 */
#include "actions/MoveActions.h"

#include <cmath>

#include "actions/ActionSupport.h"
#include "scene/Node.h"

namespace engine {

using detail::autoreleased;

MoveBy::MoveBy(float duration, Vec2 delta) : m_delta(delta) {
    initWithDuration(duration);
}
MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleased(new MoveBy(duration, delta));
}
MoveBy* MoveBy::clone() const {
    return create(m_duration, m_delta);
}
// Undoes the offset from wherever the target stands when the reverse runs, not from the recorded
// start.
MoveBy* MoveBy::reverse() const {
    return create(m_duration, -m_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->position();
}

void MoveBy::update(float t) {
    m_target->setPosition(m_start + m_delta * t);
}

MoveTo::MoveTo(float duration, Vec2 to) : m_to(to) {
    initWithDuration(duration);
}
MoveTo* MoveTo::create(float duration, Vec2 to) {
    return autoreleased(new MoveTo(duration, to));
}
MoveTo* MoveTo::clone() const {
    return create(m_duration, m_to);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->position();
}

void MoveTo::update(float t) {
    m_target->setPosition(detail::lerp(m_start.x, m_to.x, t), detail::lerp(m_start.y, m_to.y, t));
}

JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : m_delta(delta), m_height(height), m_jumps(jumps) {
    initWithDuration(duration);
}
JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}
JumpBy* JumpBy::clone() const {
    return create(m_duration, m_delta, m_height, m_jumps);
}
JumpBy* JumpBy::reverse() const {
    return create(m_duration, -m_delta, m_height, m_jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->position();
}

void JumpBy::update(float t) {
    if (t == 1) return m_target->setPosition(m_start + m_delta);
    // Each hop is a parabola over its share of the time, peaking at `height`.
    const float hop = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // The factor 4 makes the peak equal m_height: with 2 jumps and height 50, t = 0.25 gives hop
    // 0.5 and lift 50, and t = 0.5 gives hop 0 and lift 0, a landing.
    const float lift = m_height * 4 * hop * (1 - hop);
    m_target->setPosition(m_start.x + m_delta.x * t, m_start.y + m_delta.y * t + lift);
}

// The zero delta only holds the place until startWithTarget knows where the target is.
JumpTo::JumpTo(float duration, Vec2 to, float height, int jumps)
    : JumpBy(duration, {}, height, jumps), m_to(to) {}
JumpTo* JumpTo::create(float duration, Vec2 to, float height, int jumps) {
    return autoreleased(new JumpTo(duration, to, height, jumps));
}
JumpTo* JumpTo::clone() const {
    return create(m_duration, m_to, m_height, m_jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_to - m_start;
}

void JumpTo::update(float t) {
    // Start plus (to - start) can round to a value beside the destination, so the end sets m_to
    // itself.
    if (t == 1) return m_target->setPosition(m_to);
    JumpBy::update(t);
}

}  // namespace engine
