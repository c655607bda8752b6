#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "render/Renderer.h"

namespace lumisette {

/// Writes one CSV line per frame: where the frame's time went (update and draw, wall clock and
/// the engine thread's CPU), what it drew, the pictures it decoded and uploaded, and the
/// memory it held. For benchmarks; the game does not see it.
class FrameStatsRecorder {
public:
    /// Null (and a log line) when the file cannot be written.
    static std::unique_ptr<FrameStatsRecorder> open(const std::string& path);
    ~FrameStatsRecorder();
    FrameStatsRecorder(const FrameStatsRecorder&) = delete;
    FrameStatsRecorder& operator=(const FrameStatsRecorder&) = delete;

    /// Wraps the backend so that its frames are timed and counted. `uploads`: the backend keeps
    /// GL textures, so a texture drawn for the first time is an upload.
    std::unique_ptr<engine::Renderer> wrap(std::unique_ptr<engine::Renderer> renderer,
                                           bool uploads);

    /// Around input handed to the Director (a touch, a key) between frames; counted in the
    /// next frame's line, as that frame is the one the player waits for.
    void beginInput();
    void endInput();
    /// Around one `Director::mainLoop`.
    void beginFrame();
    void endFrame(double gameTime, const std::string& scene);
    /// Around showing the frame (the window's buffer swap, where the rasteriser's work for
    /// it is waited for); counted in the line of the frame that `endFrame` ended last, which
    /// is written at the next frame's start or when the recorder closes.
    void beginPresent();
    void endPresent();

    struct Counters;

private:
    explicit FrameStatsRecorder(std::FILE* file);
    void writePending();

    std::FILE* m_file;
    std::shared_ptr<Counters> m_counters;
};

}  // namespace lumisette
