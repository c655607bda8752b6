/*
 * Replays one inner action, either a fixed number of times or without end. Repeat is driven by
 * overall progress in update, which it maps to a cycle and a progress within it. RepeatForever has
 * no overall length, so it passes raw time through step. Both stop and restart the inner action
 * between cycles, and use m_innerRunning to pair its starts with its stops.
 */
#include "actions/Repeat.h"

#include <algorithm>

#include "actions/ActionSupport.h"

namespace engine {

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : m_inner(action), m_times(times) {
    initWithDuration(action->duration() * static_cast<float>(times));
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return action ? detail::autoreleased(new Repeat(action, times)) : nullptr;
}

Repeat* Repeat::clone() const {
    return create(detail::cloneOf(*m_inner), m_times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = detail::reverseOf(*m_inner);
    return reversed ? create(reversed, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_cycle = 0;
    // With zero times the inner action is never started, and update has no cycle to run.
    m_innerRunning = m_times > 0;
    if (m_innerRunning) m_inner->startWithTarget(target);
}

void Repeat::update(float t) {
    const double cycle = m_inner->duration();
    const double now = t == 1 ? m_duration : static_cast<double>(t) * m_duration;
    // One large tick can finish several cycles. With 3 cycles of 0.5 s, t = 0.8 gives now = 1.2:
    // cycles 0 and 1 are completed, and the last one gets (1.2 - 1.0) / 0.5 = 0.4.
    while (m_cycle < m_times) {
        const bool last = m_cycle + 1 == m_times;
        // The last cycle ends on t == 1 alone, so eased progress that overshoots does not end it
        // early.
        const bool finished = last ? t == 1 : now + detail::kTimeEpsilon >= (m_cycle + 1) * cycle;
        if (!finished) {
            if (cycle > 0) {
                detail::updateChild(*m_inner, static_cast<float>((now - m_cycle * cycle) / cycle));
            }
            return;
        }
        detail::updateChild(*m_inner, 1);
        if (!m_target) return;  // the inner action stopped the repeat
        // Cleared before the call, so that a stop() arriving from inside it does not stop the
        // inner action twice.
        m_innerRunning = false;
        m_inner->stop();
        if (++m_cycle < m_times) {
            m_inner->startWithTarget(m_target);
            m_innerRunning = true;
        }
    }
}

void Repeat::stop() {
    if (m_innerRunning) {
        m_innerRunning = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return action ? detail::autoreleased(new RepeatForever(action)) : nullptr;
}

RepeatForever* RepeatForever::clone() const {
    return create(detail::cloneOf(*m_inner));
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = detail::reverseOf(*m_inner);
    return reversed ? create(reversed) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
    m_innerRunning = true;
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    while (m_target && m_inner->isDone()) {
        // Read before the restart, which begins the cycle afresh. A 0.5 s cycle that has reached
        // 0.6 s hands 0.1 s on, and the loop repeats if that fills another cycle.
        const double leftover =
            std::max(0.0, static_cast<double>(m_inner->elapsed()) - m_inner->duration());
        m_innerRunning = false;
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        m_innerRunning = true;
        // A zero-length cycle would spin: it gets one cycle per tick.
        if (m_inner->duration() <= 0) return;
        m_inner->step(static_cast<float>(leftover));
    }
}

void RepeatForever::stop() {
    if (m_innerRunning) {
        m_innerRunning = false;
        m_inner->stop();
    }
    Action::stop();
}

}  // namespace engine
