#include "io/DecodePool.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace engine {
namespace {

// The cores this process may run on: hardware_concurrency counts every core of the machine,
// also under a CPU mask (taskset, a container's cpuset), where more workers than cores
// took the rasteriser's and the engine thread's time at every scene change.
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
#endif
    return std::thread::hardware_concurrency();
}

}  // namespace

DecodePool::~DecodePool() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void DecodePool::submit(std::shared_ptr<PendingPixels> job) {
    if (!kHasWorkers) return;  // made by the engine thread when it takes them
    submit([job = std::move(job)] { job->run(); });
}

void DecodePool::submit(std::function<void()> job) {
    if (!kHasWorkers) {
        job();  // every job is one the engine thread can do itself
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        if (m_threads.empty()) {
            // One core stays with the engine thread (and the GL driver's own threads).
            const unsigned cores = std::max(2u, usableCores());
            const unsigned count = m_threadCount ? m_threadCount : std::clamp(cores - 1, 1u, 3u);
            for (unsigned i = 0; i < count; ++i) m_threads.emplace_back([this] { work(); });
        }
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void DecodePool::hold(std::shared_ptr<PendingPixels> job, double weight) {
    if (!kHasWorkers) return;
    m_heldWeight += weight;
    m_held.emplace_back(std::move(job), weight);
}

void DecodePool::release(double share) {
    double left = std::min(share, 1.0) * m_heldWeight;
    for (bool first = true; !m_held.empty() && (share >= 1 || first || left > 0); first = false) {
        auto [job, weight] = std::move(m_held.front());
        m_held.pop_front();
        m_heldWeight -= weight;
        left -= weight;
        submit(std::move(job));
    }
    if (m_held.empty()) m_heldWeight = 0;  // no rounding left over
}

void DecodePool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

}  // namespace engine
