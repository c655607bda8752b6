#pragma once

#include <memory>
#include <span>
#include <string>

#include "base/Image.h"
#include "base/PixelBox.h"

#include "base/Size.h"

struct SDL_Window;

namespace engine {

class FrameFences;
class X11ShmPresenter;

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
    /// Shows the frame where only `changed` (drawable pixels) differs from the one shown
    /// before. On X11 with MIT-SHM only those boxes are read back and sent to the server, and
    /// the back buffer, never swapped, keeps its pixels; elsewhere this is `swap`.
    void swapChanged(std::span<const PixelBox> changed);
    /// The next `swapChanged` shows all of the window (after it was exposed).
    void showAllNext() { m_showAll = true; }
    /// After the drawable changed size: the back buffer takes the new size before the next
    /// frame (never swapped, it would keep the old one), its pixels undefined, and the next
    /// `swapChanged` shows all of it.
    void drawableResized();
    /// Whether frames are shown box by box, from a back buffer that keeps its pixels.
    bool showsOnlyWhatChanged() const { return m_shm != nullptr; }
    /// The window's pixels as the display holds them, rows from the top; empty where not
    /// shown box by box.
    Image readShown() const;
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
    std::unique_ptr<X11ShmPresenter> m_shm;
    bool m_showAll = true;
};

}  // namespace engine
