#pragma once

#include <memory>

#include "base/Size.h"

namespace engine {

/// A GLES 2 context without a window, on EGL (Mesa): the surfaceless platform with a
/// framebuffer object of the frame size, else the default display with a pbuffer. Both have
/// 8 bits a channel (a BGRA frame where GL_EXT_texture_format_BGRA8888 is there), no depth or
/// stencil buffer (the renderer tests neither) and no multisampling. Current after `create`;
/// drawing goes to the frame's framebuffer while it is current.
class EglHeadlessSurface {
public:
    /// Null, with a log line, when no EGL display or GLES 2 context can be made.
    static std::unique_ptr<EglHeadlessSurface> create(int width, int height);
    ~EglHeadlessSurface();
    EglHeadlessSurface(const EglHeadlessSurface&) = delete;
    EglHeadlessSurface& operator=(const EglHeadlessSurface&) = delete;

    /// Makes the context current and binds the frame's framebuffer.
    bool makeCurrent();
    /// Hands the frame's commands to the driver without waiting for them (once a frame: with
    /// no swap, nothing else does) and marks where the frame ends.
    void flush();
    /// Waits, as a window's swap would, until the driver has drawn every frame flushed but the
    /// last. Without it llvmpipe queues dozens of frames ahead of its rasteriser, holding
    /// their memory, and once its queue is full a frame waits for nearly all of them at once.
    void waitForEarlierFrames();
    /// Frames flushed that the driver has not finished drawing.
    int framesInFlight() const;
    /// The frame in pixels.
    Size pixelSize() const;
    /// True on the surfaceless platform (frame in a framebuffer object).
    bool isSurfaceless() const;

    struct State;

private:
    explicit EglHeadlessSurface(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace engine
