#pragma once

#include <memory>

#include "audio/AudioEngine.h"
#include "base/Size.h"

namespace engine {
class FileUtils;
}

namespace lumisette {

/// What a Session takes from the platform it runs on. The desktop's (SDL_mixer, headless EGL)
/// are in NativeBackends.cpp; the browser build links its own in their place.

/// A GL context without a window that the session draws into (headless runs, tests).
class OffscreenGl {
public:
    virtual ~OffscreenGl() = default;
    /// Hands the frame's commands to the driver (once a frame; nothing swaps).
    virtual void flush() = 0;
    /// Where a window would swap: waits until at most the last frame flushed is still being
    /// drawn, so that the driver's queue of frames stays short.
    virtual void waitForEarlierFrames() = 0;
};

/// Null, with a log line, when there is no such context here.
std::unique_ptr<OffscreenGl> createOffscreenGl(engine::Size pixels);
/// The sound device's backend; silent when there is none.
std::unique_ptr<engine::AudioEngine> createRealAudio(engine::FileUtils& files);

}  // namespace lumisette
