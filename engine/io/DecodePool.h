#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "io/PendingPixels.h"

namespace engine {

/// A few worker threads that make pending pixels (or do other work) ahead of the engine
/// thread, in the order asked. Threads start with the first job; the destructor lets them
/// finish the job in hand and leaves the rest to whoever takes them, so a job must be one the
/// engine thread can also do itself. Where there are no threads (the browser build) a job
/// runs in `submit`, and pending pixels are left to the engine thread, which makes them when
/// it needs them or has time for them.
class DecodePool {
public:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kHasWorkers = false;
#else
    static constexpr bool kHasWorkers = true;
#endif

    /// `threads` 0: one fewer than the cores this process may use, 1 to 3. One thread runs the
    /// jobs one by one.
    explicit DecodePool(unsigned threads = 0) : m_threadCount(threads) {}
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    void submit(std::shared_ptr<PendingPixels> job);
    void submit(std::function<void()> job);
    /// Holds `job` until `release` lets it go; `weight` (its pixels, say) is what release
    /// shares out. A held job the engine thread needs first it makes itself, as any other.
    void hold(std::shared_ptr<PendingPixels> job, double weight);
    /// Lets the first held jobs go to the workers: at least `share` (0 to 1) of the weight
    /// held, and at least one job; everything when `share` is 1 or more.
    void release(double share);

private:
    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::deque<std::pair<std::shared_ptr<PendingPixels>, double>> m_held;  // engine thread only
    double m_heldWeight = 0;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
    unsigned m_threadCount;
};

}  // namespace engine
