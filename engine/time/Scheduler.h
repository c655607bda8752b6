#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {

/// Runs timers and per-frame updates on the engine thread. One tick per frame: actions first
/// (through the action hook), then per-frame updates, then timers, each in registration order.
class Scheduler {
public:
    using Callback = std::function<void(float elapsed)>;
    static constexpr unsigned repeatForever = std::numeric_limits<unsigned>::max();

    /// Fires `callback` after `delay` seconds (one `interval` when `delay` is 0), then every
    /// `interval` seconds, `repeat` more times. Scheduling a key already scheduled on the same
    /// target replaces its delay, interval and repeat count and restarts its clock; it keeps its
    /// place in the order.
    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void scheduleOnce(const void* target, const std::string& key, Callback callback, float delay,
                      bool paused) {
        schedule(target, key, std::move(callback), 0, 0, delay, paused);
    }
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;

    /// A per-frame callback; one per target.
    void scheduleUpdate(const void* target, Callback callback, bool paused);
    void unscheduleUpdate(const void* target);

    /// Timers and the update of `target`, all at once.
    void unscheduleAllForTarget(const void* target);
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    /// Called first in every tick, before updates and timers; the Director runs actions here.
    void setActionHook(Callback hook) { m_actionHook = std::move(hook); }

    void update(float dt);
    std::uint64_t tickCount() const { return m_tick; }

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        unsigned repeat;
        double elapsed = 0;
        unsigned timesFired = 0;
        std::uint64_t armedTick;  // a timer armed during a tick first counts from the next one
        bool paused;
        bool alive = true;
    };
    struct Update {
        const void* target;
        Callback callback;
        std::uint64_t armedTick;
        bool paused;
        bool alive = true;
    };

    Timer* findTimer(const void* target, const std::string& key);
    void compact();

    std::vector<Timer> m_timers;
    std::vector<Update> m_updates;
    Callback m_actionHook;
    std::uint64_t m_tick = 0;
    bool m_updating = false;
    bool m_dirty = false;
};

}  // namespace engine
