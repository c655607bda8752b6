#pragma once

#include <cstdint>

#include "Letterbox.h"
#include "base/Image.h"

namespace lumisette {

/// Shows the game's frame in a window whose drawable is another size (resized, fullscreen):
/// the game draws into a framebuffer of its own launch size, which is then drawn scaled into
/// the letterbox's picture between black bars. Pixel for pixel it stays out of the way and
/// the game draws straight into the window. Needs the window's GL context current.
class WindowPresenter {
public:
    WindowPresenter() = default;
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    void setLetterbox(const Letterbox& box) { m_box = box; }
    const Letterbox& letterbox() const { return m_box; }
    /// Before the game's frame: binds the framebuffer the game draws into.
    void beginFrame();
    /// After it: draws it into the window with its bars (the window's framebuffer bound).
    void present();
    /// The window's own pixels as shown (bars included), top row first; after `present`.
    engine::Image readWindow() const;

private:
    bool ensureFramebuffer();
    bool ensureProgram();

    Letterbox m_box;
    std::uint32_t m_framebuffer = 0, m_texture = 0, m_program = 0, m_buffer = 0;
    int m_width = 0, m_height = 0;
};

}  // namespace lumisette
