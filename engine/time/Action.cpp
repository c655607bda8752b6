/*
 * Turns the seconds of each tick into progress for `update`: an interval sums them and passes 0 to
 * 1, an instant passes 1 at its step. Starting an action resets its progress, so it can be run
 * again.
 */
#include "time/Action.h"

#include <algorithm>

namespace engine {
namespace {
// 1/60 s steps drift in binary; a duration reached within a microsecond counts as reached.
constexpr double kEpsilon = 1e-6;
}  // namespace

// A negative duration becomes 0, which completes at the first step.
void ActionInterval::initWithDuration(float seconds) {
    m_duration = std::max(seconds, 0.0f);
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    // The same test as `isDone`, so the update that finishes the action receives exactly 1. A zero
    // duration is caught before the division.
    const double t = m_duration <= 0 || m_elapsed + kEpsilon >= m_duration
                         ? 1.0
                         : std::clamp(m_elapsed / m_duration, 0.0, 1.0);
    update(static_cast<float>(t));
}

bool ActionInterval::isDone() const {
    return m_elapsed + kEpsilon >= m_duration;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    m_done = true;
    update(1);
}

}  // namespace engine
