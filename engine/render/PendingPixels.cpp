/*
 * Makes an image once, either ahead of time in `run` or on demand in `take`; the state under the
 * mutex decides which.
 */
#include "render/PendingPixels.h"

#include <utility>

namespace engine {

void PendingPixels::run() {
    {
        std::lock_guard lock(m_mutex);
        if (m_state != State::Fresh) return;
        m_state = State::Running;
    }
    std::string error;
    Rect opaque;
    // Made with the mutex released, so `ready` need not wait for the work.
    std::optional<Image> result = m_make(error, opaque);
    {
        std::lock_guard lock(m_mutex);
        m_result = std::move(result);
        m_error = std::move(error);
        m_opaque = opaque;
        m_state = State::Done;
    }
    m_done.notify_all();
}

std::optional<Image> PendingPixels::take(std::string& error, Rect& opaque) {
    std::unique_lock lock(m_mutex);
    if (m_state == State::Fresh || m_state == State::Taken) {
        // Marked before making, so a later `run` does nothing. A second `take` makes the image
        // again.
        m_state = State::Taken;
        lock.unlock();
        return m_make(error, opaque);
    }
    m_done.wait(lock, [this] { return m_state == State::Done; });
    m_state = State::Taken;
    error = std::move(m_error);
    opaque = m_opaque;
    return std::exchange(m_result, std::nullopt);
}

bool PendingPixels::ready() const {
    std::lock_guard lock(m_mutex);
    return m_state == State::Done;
}

}  // namespace engine
