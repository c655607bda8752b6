/*
 * Wraps an interval action and bends its progress through a curve. The wrapper keeps the clock and
 * calls the inner `update` directly, so the inner action's own `step` and elapsed time are not
 * used. Start and stop are passed on, letting the inner action capture and restore its values. The
 * factories return null for a null inner action, and this also carries through `reverse` when the
 * inner one cannot be reversed.
 */
#include "actions/Ease.h"

#include <cmath>
#include <numbers>

#include "actions/ActionSupport.h"

namespace engine {

using detail::autoreleased;

namespace {
// Makes the back curves overshoot by about a tenth of the distance.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
}  // namespace

ActionEase::ActionEase(ActionInterval* inner) : m_inner(inner) {
    // The duration is copied once; changing the inner action's duration later does not affect the
    // wrapper.
    initWithDuration(inner->duration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::update(float t) {
    // Pinned ends: float curves may land a hair off 0 or 1, and 1 means "finish exactly".
    m_inner->update(t == 1 ? 1.0f : t == 0 ? 0.0f : ease(t));
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

ActionInterval* ActionEase::innerClone() const {
    return detail::cloneOf(*m_inner);
}
ActionInterval* ActionEase::innerReverse() const {
    return detail::reverseOf(*m_inner);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return action ? autoreleased(new EaseBackOut(action)) : nullptr;
}
EaseBackOut* EaseBackOut::clone() const {
    return create(innerClone());
}
// Out and in are mirror images in time, so the swapped curve on the reversed action retraces the
// same path.
ActionEase* EaseBackOut::reverse() const {
    return EaseBackIn::create(innerReverse());
}
// At t = 0.5 this gives about 1.088: past the target, before settling back to 1.
float EaseBackOut::ease(float t) const {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return action ? autoreleased(new EaseBackIn(action)) : nullptr;
}
EaseBackIn* EaseBackIn::clone() const {
    return create(innerClone());
}
ActionEase* EaseBackIn::reverse() const {
    return EaseBackOut::create(innerReverse());
}
// At t = 0.5 this gives about -0.088, so inner actions must cope with progress outside 0..1.
float EaseBackIn::ease(float t) const {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return action ? autoreleased(new EaseSineOut(action)) : nullptr;
}
EaseSineOut* EaseSineOut::clone() const {
    return create(innerClone());
}
ActionEase* EaseSineOut::reverse() const {
    return EaseSineIn::create(innerReverse());
}
// Fast first, then slowing: t = 0.5 already gives about 0.71.
float EaseSineOut::ease(float t) const {
    return std::sin(t * kHalfPi);
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return action ? autoreleased(new EaseSineIn(action)) : nullptr;
}
EaseSineIn* EaseSineIn::clone() const {
    return create(innerClone());
}
ActionEase* EaseSineIn::reverse() const {
    return EaseSineOut::create(innerReverse());
}
// Slow first: t = 0.5 gives about 0.29.
float EaseSineIn::ease(float t) const {
    return 1 - std::cos(t * kHalfPi);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return action ? autoreleased(new EaseIn(action, rate)) : nullptr;
}
EaseIn* EaseIn::clone() const {
    return create(innerClone(), m_rate);
}
EaseIn* EaseIn::reverse() const {
    // The inverse rate turns a slow start into a fast one, 2 becoming 0.5; the rate must not be
    // zero.
    return create(innerReverse(), 1 / m_rate);
}
// Rate 2 takes t = 0.5 to 0.25.
float EaseIn::ease(float t) const {
    return std::pow(t, m_rate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return action ? autoreleased(new EaseOut(action, rate)) : nullptr;
}
EaseOut* EaseOut::clone() const {
    return create(innerClone(), m_rate);
}
EaseOut* EaseOut::reverse() const {
    return create(innerReverse(), 1 / m_rate);
}
float EaseOut::ease(float t) const {
    // Rate 2 takes t = 0.25 to 0.5.
    return std::pow(t, 1 / m_rate);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return action ? autoreleased(new EaseInOut(action, rate)) : nullptr;
}
EaseInOut* EaseInOut::clone() const {
    return create(innerClone(), m_rate);
}
EaseInOut* EaseInOut::reverse() const {
    // The curve is symmetric about its middle, so the rate stays as it is.
    return create(innerReverse(), m_rate);
}
float EaseInOut::ease(float t) const {
    // Doubling splits the run into two halves that meet at 0.5. With rate 2, t = 0.25 gives 0.125
    // and t = 0.75 gives 0.875.
    t *= 2;
    return t < 1 ? 0.5f * std::pow(t, m_rate) : 1 - 0.5f * std::pow(2 - t, m_rate);
}

}  // namespace engine
