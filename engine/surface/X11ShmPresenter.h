#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "base/Image.h"
#include "base/PixelBox.h"

struct SDL_Window;

namespace engine {

/// Shows an SDL window's GL frame by copying boxes of its back buffer into the X window
/// through shared memory (MIT-SHM): only what changed reaches the X server, where EGL's swap
/// (without swap-with-damage) sends the whole picture every frame. The back buffer is never
/// swapped, so it keeps its pixels. Needs the window's context current.
class X11ShmPresenter {
public:
    /// Null where the GL renderer is a GPU's (see drawsOnTheCpu), the window is not an X11 one, the
    /// server has no MIT-SHM, its visual is not 32-bit BGRX, or the context cannot read pixels back
    /// as BGRA.
    static std::unique_ptr<X11ShmPresenter> create(SDL_Window* window);
    ~X11ShmPresenter();
    X11ShmPresenter(const X11ShmPresenter&) = delete;
    X11ShmPresenter& operator=(const X11ShmPresenter&) = delete;

    /// Sends `boxes` of the back buffer (pixels, bottom row first) of a drawable of
    /// `width` × `height`, and waits until the server has them. Another size sends it whole.
    void show(std::span<const PixelBox> boxes, int width, int height);
    /// The window's pixels as the X server holds them, rows from the top (alpha 255).
    Image readShown() const;

    struct State;

private:
    explicit X11ShmPresenter(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

/// True for a GL_RENDERER string naming a rasteriser that runs on the CPU (Mesa's llvmpipe,
/// softpipe, swrast).
bool drawsOnTheCpu(std::string_view renderer);

}  // namespace engine
