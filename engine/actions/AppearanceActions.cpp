/*
 * Animates opacity, colour and visibility. Each action reads the target's current value when
 * started and blends or toggles from there in `update`, so the target must be set by then. Clones
 * carry only the settings, not the captured start.
 */
#include "actions/AppearanceActions.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionSupport.h"
#include "scene/Node.h"

namespace engine {

using detail::autoreleased;

namespace {
// From 255 to 0 at t = 0.25 gives 191.25, rounded to 191. The clamp matters before the cast: from
// 0 to 255 at t = 1.1 gives about 280, which does not fit a byte.
std::uint8_t blend(std::uint8_t from, std::uint8_t to, float t) {
    if (t == 1) return to;
    const float value = std::lround(from + (static_cast<float>(to) - from) * t);
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));  // eased t may overshoot
}
}  // namespace

FadeTo::FadeTo(float duration, std::uint8_t opacity) : m_to(opacity) {
    initWithDuration(duration);
}
FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}
FadeTo* FadeTo::clone() const {
    return create(m_duration, m_to);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->opacity();
}

void FadeTo::update(float t) {
    m_target->setOpacity(blend(m_start, m_to, t));
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}
FadeIn* FadeIn::clone() const {
    return create(m_duration);
}
// The reverse fades to 0, not back to the opacity this action started from.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(m_duration);
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}
FadeOut* FadeOut::clone() const {
    return create(m_duration);
}
// Likewise ends at 255, whatever the opacity was before the fade.
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(m_duration);
}

TintTo::TintTo(float duration, Color3B color) : m_to(color) {
    initWithDuration(duration);
}
TintTo* TintTo::create(float duration, Color3B color) {
    return autoreleased(new TintTo(duration, color));
}
TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return create(duration, Color3B{r, g, b});
}
TintTo* TintTo::clone() const {
    return create(m_duration, m_to);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->color();
}

void TintTo::update(float t) {
    m_target->setColor(
        {blend(m_start.r, m_to.r, t), blend(m_start.g, m_to.g, t), blend(m_start.b, m_to.b, t)});
}

// At least one blink, since `update` divides by the count.
Blink::Blink(float duration, int times) : m_times(std::max(times, 1)) {
    initWithDuration(duration);
}
Blink* Blink::create(float duration, int times) {
    return autoreleased(new Blink(duration, times));
}
Blink* Blink::clone() const {
    return create(m_duration, m_times);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_wasVisible = target->isVisible();
}

void Blink::update(float t) {
    // The end needs its own case: the remainder at 1 can be 0, which would leave the target
    // hidden.
    if (t == 1) return m_target->setVisible(m_wasVisible);
    // Each blink is hidden for the first half of its slice, shown for the second.
    const float slice = 1.0f / static_cast<float>(m_times);
    // With 2 blinks a slice is 0.5: t = 0.1 is hidden, 0.3 shown, 0.6 hidden again.
    m_target->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    // A blink stopped midway may be in its hidden half. The target is null if the action never
    // started or has already stopped.
    if (m_target) m_target->setVisible(m_wasVisible);
    ActionInterval::stop();
}

}  // namespace engine
