#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "render/PendingPixels.h"

namespace engine {

/// A few worker threads that make pending pixels ahead of the engine thread, in the order
/// asked. Threads start with the first job; the destructor lets them finish the job in hand and
/// leaves the rest to whoever takes them.
class DecodePool {
public:
    DecodePool() = default;
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    void submit(std::shared_ptr<PendingPixels> job);

private:
    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<PendingPixels>> m_jobs;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

}  // namespace engine
