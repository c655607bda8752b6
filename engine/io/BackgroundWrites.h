#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "io/DecodePool.h"

namespace engine {

/// Files made and written on a worker thread (a photo's PNG encoding), each atomically, one
/// after another in the order asked: a later write to a path wins and two never mix. The
/// engine thread collects the finished ones to tell observers. The destructor waits for all.
class BackgroundWrites {
public:
    /// Makes the bytes on the worker; empty means nothing to write. Must be thread-safe.
    using Maker = std::function<std::vector<std::uint8_t>()>;
    /// Runs on the engine thread when the write failed.
    using OnFailure = std::function<void()>;
    struct Finished {
        std::string path;
        bool written = false;
        std::string problem;  ///< why not, when not written
        OnFailure onFailure;
    };

    BackgroundWrites() = default;
    ~BackgroundWrites();
    BackgroundWrites(const BackgroundWrites&) = delete;
    BackgroundWrites& operator=(const BackgroundWrites&) = delete;

    void submit(std::string path, Maker make, OnFailure onFailure = nullptr);
    /// The writes finished and not collected yet, in the order asked (a finished write behind
    /// an unfinished one waits for it). With `wait`, every write asked so far.
    std::vector<Finished> collect(bool wait);
    /// Until every write asked so far (or only those to `path`) is on disk or has failed.
    void wait();
    void waitFor(const std::string& path);
    /// A write to `path` is asked and not collected.
    bool hasPending(const std::string& path) const;

private:
    struct Job {
        std::string path;
        Maker make;
        OnFailure onFailure;
        bool done = false;
        bool written = false;
        std::string problem;
    };
    void run(Job& job);

    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    std::deque<std::shared_ptr<Job>> m_jobs;  // asked and not collected, in order
    DecodePool m_pool{1};                     // one thread: the writes keep their order
};

}  // namespace engine
