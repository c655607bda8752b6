/*
 * Scales a node over time, x and y apart, by blending from the scale found at start to an end
 * scale. ScaleBy derives that end from its factors when it starts, while ScaleTo is given it.
 * Start must run before update, which reads the recorded values.
 */
#include "actions/ScaleActions.h"

#include "actions/ActionSupport.h"
#include "scene/Node.h"

namespace engine {

using detail::autoreleased;
using detail::lerp;

ScaleBy::ScaleBy(float duration, float factorX, float factorY)
    : m_factorX(factorX), m_factorY(factorY) {
    initWithDuration(duration);
}
ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}
ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}
ScaleBy* ScaleBy::clone() const {
    return create(m_duration, m_factorX, m_factorY);
}
ScaleBy* ScaleBy::reverse() const {
    if (m_factorX == 0 || m_factorY == 0) return nullptr;
    // Reciprocals undo a multiplication: a factor of 2 reverses to 0.5.
    return create(m_duration, 1 / m_factorX, 1 / m_factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->scaleX();
    m_startY = target->scaleY();
    // Taken from the current scale at every start, so repeats compound: factor 2 run three times
    // from scale 1 ends at 8.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

void ScaleBy::update(float t) {
    m_target->setScale(lerp(m_startX, m_endX, t), lerp(m_startY, m_endY, t));
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY) : m_toX(scaleX), m_toY(scaleY) {
    initWithDuration(duration);
}
ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}
ScaleTo* ScaleTo::clone() const {
    return create(m_duration, m_toX, m_toY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Under a repeat, later cycles start at the scale already reached and so hold it, unless
    // something else changes it.
    m_startX = target->scaleX();
    m_startY = target->scaleY();
}

void ScaleTo::update(float t) {
    m_target->setScale(lerp(m_startX, m_toX, t), lerp(m_startY, m_toY, t));
}

}  // namespace engine
