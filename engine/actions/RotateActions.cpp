#include "actions/RotateActions.h"

#include <cmath>

#include "actions/ActionSupport.h"
#include "scene/Node.h"

namespace engine {

using detail::autoreleased;

RotateBy::RotateBy(float duration, float degrees) : m_degrees(degrees) {
    initWithDuration(duration);
}
RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}
RotateBy* RotateBy::clone() const {
    return create(m_duration, m_degrees);
}
RotateBy* RotateBy::reverse() const {
    return create(m_duration, -m_degrees);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->rotation();
}

void RotateBy::update(float t) {
    m_target->setRotation(m_start + m_degrees * t);
}

RotateTo::RotateTo(float duration, float degrees) : m_to(degrees) {
    initWithDuration(duration);
}
RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}
RotateTo* RotateTo::clone() const {
    return create(m_duration, m_to);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->rotation();
    m_diff = std::remainder(m_to - m_start, 360.0f);  // the short way: -180..180
    // Land on the target angle itself, shifted by the whole turns the start carries, so float
    // rounding in start + diff never leaves a wiggle a hair off its mark.
    const float end = m_start + m_diff;
    m_end = m_to + 360.0f * std::round((end - m_to) / 360.0f);
}

void RotateTo::update(float t) {
    m_target->setRotation(t == 1 ? m_end : m_start + m_diff * t);
}

}  // namespace engine
