/*
 * Runs callbacks once per tick: the action hook first, then the per-tick updates, then the timers
 * that are due, in the order they were added. A timer is identified by target and key, an update
 * by target alone. Unscheduling marks an entry dead, and `compact` erases it at once, or at the
 * end of the tick if one is running, so the loops' indexes stay valid.
 */
#include "time/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Sums of 1/60 s drift in binary; a due time reached within a microsecond counts as reached.
constexpr double kEpsilon = 1e-6;
}  // namespace

// Dead timers are passed over, so a key unscheduled during a tick can be scheduled anew in that
// tick. The pointer is good only until the vector grows or is compacted.
Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) {
    for (Timer& t : m_timers) {
        if (t.alive && t.target == target && t.key == key) return &t;
    }
    return nullptr;
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback,
                         float interval, unsigned repeat, float delay, bool paused) {
    // Scheduling a live key again restarts its timer in place: it keeps its position and its pause
    // state, and `paused` counts only for a new timer.
    if (Timer* existing = findTimer(target, key)) {
        existing->callback = std::move(callback);
        existing->interval = interval;
        existing->delay = delay;
        existing->repeat = repeat;
        existing->elapsed = 0;
        existing->timesFired = 0;
        existing->armedTick = m_tick;
        return;
    }
    m_timers.push_back(
        Timer{target, key, std::move(callback), interval, delay, repeat, 0, 0, m_tick, paused});
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = findTimer(target, key)) {
        t->alive = false;
        m_dirty = true;
    }
    if (!m_updating) compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) {
        return t.alive && t.target == target && t.key == key;
    });
}

void Scheduler::scheduleUpdate(const void* target, Callback callback, bool paused) {
    for (Update& u : m_updates) {
        if (u.alive && u.target == target) {
            // Only the callback changes; the tick it was armed in stays, so an update already
            // running does not lose a tick.
            u.callback = std::move(callback);
            return;
        }
    }
    m_updates.push_back(Update{target, std::move(callback), m_tick, paused});
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (Update& u : m_updates) {
        if (u.target == target && u.alive) {
            u.alive = false;
            m_dirty = true;
        }
    }
    if (!m_updating) compact();
}

// Timers are only marked here; `unscheduleUpdate` then compacts both lists unless a tick is
// running.
void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Timer& t : m_timers) {
        if (t.target == target && t.alive) {
            t.alive = false;
            m_dirty = true;
        }
    }
    unscheduleUpdate(target);
}

// Time already counted is kept, so a resumed timer goes on from where it stopped.
void Scheduler::pauseTarget(const void* target) {
    for (Timer& t : m_timers) {
        if (t.target == target) t.paused = true;
    }
    for (Update& u : m_updates) {
        if (u.target == target) u.paused = true;
    }
}

void Scheduler::resumeTarget(const void* target) {
    for (Timer& t : m_timers) {
        if (t.target == target) t.paused = false;
    }
    for (Update& u : m_updates) {
        if (u.target == target) u.paused = false;
    }
}

void Scheduler::update(float dt) {
    ++m_tick;
    m_updating = true;
    // Runs with `m_updating` set, so whatever the hook unschedules is erased only at the end of
    // the tick.
    if (m_actionHook) m_actionHook(dt);

    // Index loops: callbacks may schedule more (appended, and first counted next tick).
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        if (!m_updates[i].alive || m_updates[i].paused || m_updates[i].armedTick >= m_tick) {
            continue;
        }
        Callback callback = m_updates[i].callback;  // the callback may replace itself
        callback(dt);
    }

    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Timer& timer = m_timers[i];
        if (!timer.alive || timer.paused || timer.armedTick >= m_tick) continue;
        timer.elapsed += dt;
        // Without a delay the first firing waits one interval, as every later one does.
        const double due = timer.timesFired == 0 && timer.delay > 0 ? timer.delay : timer.interval;
        // With delay 2 and interval 0.5 the firings fall due at 2, 2.5 and 3 seconds. An interval
        // of 0 without a delay is due on each tick.
        if (timer.elapsed + kEpsilon < due) continue;

        const float elapsed = static_cast<float>(timer.elapsed);
        // The overshoot carries over so firings do not drift: with interval 0.5 and ticks of 0.3,
        // the timer fires at 0.6 and keeps 0.1. It fires at most once per tick, so after a long
        // tick the rest is caught up in later ones. The epsilon can make the difference slightly
        // negative, hence the max.
        timer.elapsed = std::max(0.0, timer.elapsed - due);
        // `repeat` counts the firings after the first: 0 fires once, 2 fires three times.
        const bool last = timer.repeat != repeatForever && timer.timesFired >= timer.repeat;
        ++timer.timesFired;
        if (last) {
            // Marked before the callback runs, so a callback that schedules the same key again
            // gets a new timer.
            timer.alive = false;
            m_dirty = true;
        }
        // Copy: the callback may unschedule or reschedule itself and grow the vector.
        Callback callback = timer.callback;
        // `timer` may dangle once this returns, so nothing reads it afterwards.
        callback(elapsed);
    }

    m_updating = false;
    if (m_dirty) compact();
}

void Scheduler::compact() {
    // erase_if keeps the order of what remains, and so the order of calls.
    std::erase_if(m_timers, [](const Timer& t) { return !t.alive; });
    std::erase_if(m_updates, [](const Update& u) { return !u.alive; });
    m_dirty = false;
}

}  // namespace engine
