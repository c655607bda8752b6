/*
 * Runs file writes on a one-thread pool and hands the results back in the order asked. A job sits
 * in `m_jobs` from `submit` until `collect` takes it, while `run` makes its bytes, writes them and
 * marks it done. `m_mutex` guards the queue and the results, and `m_finished` wakes the waiters.
 */
#include "io/BackgroundWrites.h"

#include <algorithm>

#include "io/AtomicFile.h"

namespace engine {

// The pool's own destructor drops jobs it has not started, so without this wait their files would
// never be written.
BackgroundWrites::~BackgroundWrites() {
    wait();
}

void BackgroundWrites::submit(std::string path, Maker make, OnFailure onFailure) {
    auto job = std::make_shared<Job>();
    job->path = std::move(path);
    job->make = std::move(make);
    job->onFailure = std::move(onFailure);
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(job);
    }
    // Called with `m_mutex` free: where the pool has no threads the job runs right here, and `run`
    // takes that mutex.
    m_pool.submit([this, job] { run(*job); });
}

void BackgroundWrites::run(Job& job) {
    const std::vector<std::uint8_t> bytes = job.make();
    std::string problem = "nothing to write to " + job.path;
    const bool written = !bytes.empty() && writeFileAtomically(job.path, bytes, problem);
    {
        std::lock_guard lock(m_mutex);
        job.done = true;
        job.written = written;
        job.problem = std::move(problem);
        job.make = nullptr;  // the pixels it held go now
    }
    m_finished.notify_all();
}

std::vector<BackgroundWrites::Finished> BackgroundWrites::collect(bool waitForAll) {
    std::unique_lock lock(m_mutex);
    if (waitForAll) {
        m_finished.wait(lock, [this] {
            return std::all_of(m_jobs.begin(), m_jobs.end(), [](const auto& j) { return j->done; });
        });
    }
    std::vector<Finished> finished;
    // Stops at the first unfinished job: with A done, B running and C done, only A is returned.
    while (!m_jobs.empty() && m_jobs.front()->done) {
        const Job& job = *m_jobs.front();
        finished.push_back(
            {job.path, job.written, job.written ? std::string{} : job.problem, job.onFailure});
        m_jobs.pop_front();
    }
    return finished;
}

void BackgroundWrites::wait() {
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] {
        return std::all_of(m_jobs.begin(), m_jobs.end(), [](const auto& j) { return j->done; });
    });
}

void BackgroundWrites::waitFor(const std::string& path) {
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [&] {
        return std::none_of(m_jobs.begin(), m_jobs.end(),
                            [&](const auto& j) { return j->path == path && !j->done; });
    });
}

// Counts finished jobs too until they are collected, whereas `waitFor` looks only at unfinished
// ones.
bool BackgroundWrites::hasPending(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_jobs.begin(), m_jobs.end(),
                       [&](const auto& j) { return j->path == path; });
}

}  // namespace engine
