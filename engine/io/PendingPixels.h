#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "base/Image.h"
#include "io/VisibleArea.h"

namespace engine {

/// Pixels that a function makes, perhaps on another thread: a worker may make them ahead, and
/// the engine thread takes them when it needs them — made already, or made by it there and
/// then, or waited for when a worker is on them. Thread-safe.
class PendingPixels {
public:
    /// Must be safe to call on any thread and to call again (pixels dropped after an upload
    /// are made afresh when read again). Nullopt with a reason in `error` on failure. It may
    /// set `visible` to where the pixels are not fully transparent.
    using Maker = std::function<std::optional<Image>(std::string& error, VisibleArea& visible)>;
    explicit PendingPixels(Maker make) : m_make(std::move(make)) {}

    /// Worker side: makes the pixels unless they are made, being made or were ever taken.
    void run();
    /// Engine side: the pixels (and forgets them); makes them here when nobody has started.
    std::optional<Image> take(std::string& error, VisibleArea& visible);
    /// Made and waiting to be taken.
    bool ready() const;

private:
    // Fresh: nobody started. Taken: the engine has had them; it makes any later ones itself.
    enum class State { Fresh, Running, Done, Taken };
    Maker m_make;
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    State m_state = State::Fresh;
    std::optional<Image> m_result;
    std::string m_error;
    VisibleArea m_visible;
};

}  // namespace engine
