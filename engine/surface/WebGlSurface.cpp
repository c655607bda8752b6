/*
 * Ties a WebGL 1 context to a page canvas and keeps its drawing buffer matched to the layout.
 * Creation makes the context current and measures the canvas once; later layout changes are
 * noticed only when `fitToLayout` runs again. That call also stores the canvas's box, which
 * `clientToPixels` uses to map events, so it is needed after the canvas moves as well as after it
 * is resized.
 */
#include "surface/WebGlSurface.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "WebGlSurface";

}  // namespace

std::unique_ptr<WebGlSurface> WebGlSurface::create(const std::string& canvas, Size mostPixels) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // the page behind must not show through transparent pixels
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    // The canvas keeps its pixels between frames, so a frame redraws only what changed.
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvas.c_str(), &attributes);
    // Handles are positive; zero or a negative value is the error code, which is logged.
    if (context <= 0) {
        logError(kTag, "no WebGL 1 context on %s (error %d)", canvas.c_str(), int(context));
        return nullptr;
    }
    // From here the surface owns the context, so a failing `makeCurrent` destroys it on return.
    std::unique_ptr<WebGlSurface> surface(new WebGlSurface(canvas, int(context), mostPixels));
    if (!surface->makeCurrent()) return nullptr;
    surface->fitToLayout();
    logInfo(kTag, "WebGL 1 on %s, %.0f x %.0f pixels", canvas.c_str(), surface->m_pixels.width,
            surface->m_pixels.height);
    return surface;
}

WebGlSurface::~WebGlSurface() {
    emscripten_webgl_destroy_context(m_context);
}

bool WebGlSurface::makeCurrent() {
    if (emscripten_webgl_make_context_current(m_context) == EMSCRIPTEN_RESULT_SUCCESS) return true;
    logError(kTag, "the WebGL context on %s cannot be made current", m_canvas.c_str());
    return false;
}

bool WebGlSurface::fitToLayout() {
    // The canvas's box on the page: where its events land, and how large it is drawn.
    double box[4] = {0, 0, 0, 0};
    // `$1 >> 3` turns a byte address into an index of 8-byte doubles. A selector that matches
    // nothing leaves the box zero, which takes the fallback below.
    EM_ASM(
        {
            const canvas = document.querySelector(UTF8ToString($0));
            if (!canvas) return;
            const r = canvas.getBoundingClientRect();
            HEAPF64.set([ r.left, r.top, r.width, r.height ], $1 >> 3);
        },
        m_canvas.c_str(), box);
    double cssWidth = box[2], cssHeight = box[3];
    if (cssWidth < 1 || cssHeight < 1) {
        // Not laid out (hidden, say): keep the canvas's own size.
        int w = 0, h = 0;
        emscripten_get_canvas_element_size(m_canvas.c_str(), &w, &h);
        cssWidth = std::max(w, 1);
        cssHeight = std::max(h, 1);
    }
    double ratio = std::max(emscripten_get_device_pixel_ratio(), 1.0);
    // One ratio serves both axes, so the picture keeps its shape. A 1000 x 500 CSS box at device
    // ratio 2 with a limit of 1600 x 1600 gives min(2, 1.6, 3.2) = 1.6, a buffer of 1600 x 800.
    ratio = std::min({ratio, m_mostPixels.width / cssWidth, m_mostPixels.height / cssHeight});
    const Size pixels{float(std::lround(cssWidth * ratio)), float(std::lround(cssHeight * ratio))};
    // Stored even when the pixel size stays the same: the canvas may only have moved.
    m_cssOrigin = {float(box[0]), float(box[1])};
    m_css = {float(cssWidth), float(cssHeight)};
    // Setting a canvas's size clears it, even to the same size, so an unchanged size must not get
    // that far.
    if (pixels.width == m_pixels.width && pixels.height == m_pixels.height) return false;
    emscripten_set_canvas_element_size(m_canvas.c_str(), int(pixels.width), int(pixels.height));
    m_pixels = pixels;
    return true;
}

// With the canvas at left 100, 400 CSS pixels wide and 800 buffer pixels wide, a client x of 150
// becomes 50 * 800 / 400 = 100.
Vec2 WebGlSurface::clientToPixels(Vec2 client) const {
    return {(client.x - m_cssOrigin.x) * m_pixels.width / std::max(m_css.width, 1.0f),
            (client.y - m_cssOrigin.y) * m_pixels.height / std::max(m_css.height, 1.0f)};
}

}  // namespace engine
