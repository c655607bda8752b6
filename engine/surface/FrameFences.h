#pragma once

#include <deque>

namespace engine {

/// Fences at the ends of frames on the current EGL display (EGL_KHR_fence_sync), so that the
/// engine thread can wait until the driver has drawn all frames but the last. Without such a
/// wait llvmpipe queues dozens of frames ahead of its rasteriser, holding their memory, and
/// once its queue is full one frame waits for nearly all of them at once.
class FrameFences {
public:
    /// For the display current with the context now; without the extension `available` is
    /// false and the calls do nothing.
    FrameFences();
    ~FrameFences();
    FrameFences(const FrameFences&) = delete;
    FrameFences& operator=(const FrameFences&) = delete;

    bool available() const { return m_display != nullptr; }
    /// Marks where the frame submitted so far ends (before its flush or swap).
    void markFrameEnd();
    /// Waits until every frame marked but the last is drawn.
    void waitForAllButLast();
    /// Frames marked that the driver has not finished drawing.
    int unfinished() const;
    /// Destroys the fences still held (before the display goes).
    void clear();

private:
    void* m_display = nullptr;      // EGLDisplay
    std::deque<void*> m_frameEnds;  // EGLSyncKHR
};

}  // namespace engine
