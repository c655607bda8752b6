/*
 * Lets a worker and the engine thread share the making of one image: each claims the work by
 * changing the state under the mutex, then calls the maker with the lock released.
 */
#include "io/PendingPixels.h"

#include <utility>

namespace engine {

void PendingPixels::run() {
    {
        std::lock_guard lock(m_mutex);
        if (m_state != State::Fresh) return;
        m_state = State::Running;
    }
    std::string error;
    VisibleArea visible;
    std::optional<Image> result = m_make(error, visible);
    {
        std::lock_guard lock(m_mutex);
        m_result = std::move(result);
        m_error = std::move(error);
        m_visible = std::move(visible);
        m_state = State::Done;
    }
    m_done.notify_all();
}

std::optional<Image> PendingPixels::take(std::string& error, VisibleArea& visible) {
    std::unique_lock lock(m_mutex);
    if (m_state == State::Fresh || m_state == State::Taken) {
        // Marked before unlocking, so a run still queued returns at its state check instead of
        // making the pixels again.
        m_state = State::Taken;
        lock.unlock();
        return m_make(error, visible);
    }
    m_done.wait(lock, [this] { return m_state == State::Done; });
    m_state = State::Taken;
    error = std::move(m_error);
    visible = std::move(m_visible);
    // A moved-from optional would still count as holding an image; exchange leaves it empty.
    return std::exchange(m_result, std::nullopt);
}

bool PendingPixels::ready() const {
    std::lock_guard lock(m_mutex);
    return m_state == State::Done;
}

}  // namespace engine
