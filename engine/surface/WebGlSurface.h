#pragma once

#include <memory>
#include <string>

#include "base/Size.h"
#include "base/Vec2.h"

namespace engine {

/// A WebGL 1 context on a page's canvas (through Emscripten's html5 API): opaque, no depth or
/// stencil buffer, no multisampling, drawn by the same GLES2 renderer as on the desktop (its
/// textures fall back to RGBA: WebGL has no BGRA upload). The browser shows each frame drawn
/// when the animation-frame callback returns; there is no swap. Current after `create`.
class WebGlSurface {
public:
    /// `canvas` is a CSS selector ("#canvas"). The drawing buffer is never larger than
    /// `mostPixels` (scaled down whole when the canvas's device pixels are). Null, with a log
    /// line, when the page gives no WebGL context.
    static std::unique_ptr<WebGlSurface> create(const std::string& canvas, Size mostPixels);
    ~WebGlSurface();
    WebGlSurface(const WebGlSurface&) = delete;
    WebGlSurface& operator=(const WebGlSurface&) = delete;

    bool makeCurrent();
    /// Sizes the drawing buffer to the canvas's CSS size times the device pixel ratio (the
    /// page lays the canvas out), at most the largest size; returns true when that changed
    /// the pixel size.
    bool fitToLayout();
    /// The drawing buffer in pixels.
    Size pixelSize() const { return m_pixels; }
    /// A point in the page's CSS pixels (an event's clientX/Y) in drawing-buffer pixels, as
    /// the canvas lay at the last `fitToLayout`.
    Vec2 clientToPixels(Vec2 client) const;

private:
    WebGlSurface(std::string canvas, int context, Size mostPixels)
        : m_canvas(std::move(canvas)), m_context(context), m_mostPixels(mostPixels) {}

    std::string m_canvas;
    int m_context;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    Size m_mostPixels;
    Size m_pixels{0, 0};
    Vec2 m_cssOrigin{0, 0};
    Size m_css{0, 0};
};

}  // namespace engine
