#pragma once

#include <memory>
#include <string>

#include "base/Size.h"

struct SDL_Window;

namespace engine {

class FrameFences;

/// An SDL2 window with a GLES 2 context (on X11 through EGL, as GLX refuses ES contexts under
/// Xvfb), RGBA 8 bits each, no depth or stencil buffer, no multisampling. Current after `create`.
/// Owns its SDL video subsystem reference; events stay with whoever polls them.
class SdlWindowSurface {
public:
    /// Size in window points. Null, with a log line, when no display or context is available.
    static std::unique_ptr<SdlWindowSurface> create(const std::string& title, int width, int height,
                                                    bool resizable);
    ~SdlWindowSurface();
    SdlWindowSurface(const SdlWindowSurface&) = delete;
    SdlWindowSurface& operator=(const SdlWindowSurface&) = delete;

    bool makeCurrent();
    /// Shows the frame drawn; read pixels back before this. Returns once the driver has drawn
    /// every frame before this one, whether or not the swap itself waited for it.
    void swap();
    /// Frames swapped that the driver has not finished drawing.
    int framesInFlight() const;
    /// The drawing area in pixels (more than the window size on high-density screens).
    Size drawableSize() const;
    /// Waits for the display's refresh on `swap` when true (the default is the driver's).
    void setVSync(bool on);
    /// Asks EGL to keep the back buffer's pixels across `swap` (EGL_BUFFER_PRESERVED), so a
    /// frame can redraw only what changed straight into the window. True once it is set; false
    /// where the window's configuration cannot, or SDL's context is not EGL's (the back buffer
    /// is then undefined after each swap).
    bool keepBackBufferOnSwap();
    SDL_Window* window() const { return m_window; }

private:
    SdlWindowSurface(SDL_Window* window, void* context);

    SDL_Window* m_window;
    void* m_context;  // SDL_GLContext
    std::unique_ptr<FrameFences> m_frameEnds;
};

}  // namespace engine
