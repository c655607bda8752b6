#include "WebRunner.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "render/Renderer.h"
#include "render/gl/GlRenderer.h"
#include "scene/Director.h"

namespace lumisette {
namespace {

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

// Frames, touches and keys come from the browser with the runner as their user data.
WebRunner& runnerOf(void* user) {
    return *static_cast<WebRunner*>(user);
}

EM_BOOL onAnimationFrame(double nowMs, void* user) {
    return runnerOf(user).animationFrame(nowMs) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Began
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Moved
                             : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::Ended
                                                                  : TouchPhase::Cancelled;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        runnerOf(user).touch(phase, point.identifier, {float(point.clientX), float(point.clientY)});
    }
    return EM_TRUE;  // no scrolling, no mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    runnerOf(user).mouse(type, {float(event->clientX), float(event->clientY)}, event->ctrlKey != 0);
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    if (std::strcmp(event->key, "Escape") != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && event->repeat) return EM_TRUE;
    runnerOf(user).backKey(type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    runnerOf(user).visibility(event->hidden != 0);
    return EM_FALSE;
}

// Lost, the context draws nothing and every texture and program is gone; the engine does not
// rebuild them, so a restored context starts the page afresh (the data folder is kept).
EM_BOOL onContextLost(int, const void*, void*) {
    engine::logError("runner", "the WebGL context was lost; the page reloads when it is back");
    return EM_TRUE;  // lets the browser restore it
}

EM_BOOL onContextRestored(int, const void*, void*) {
    engine::logInfo("runner", "the WebGL context is back: reloading the page");
    EM_ASM({ window.location.reload(); });
    return EM_TRUE;
}

// The pictures are made for 768 x 1024: a larger drawing buffer (a tablet's 2x screen) adds
// no detail, only fill, and the browser scales the canvas up as smoothly.
constexpr engine::Size kMostPixels{768, 1024};

}  // namespace

std::unique_ptr<WebRunner> WebRunner::create(const std::string& canvas, SessionOptions options,
                                             std::function<void()> createApplication) {
    EM_ASM({
        window.lumisette = window.lumisette || {};
        window.lumisette.trace = window.lumisette.trace || [];
        window.lumisette.ready = false;
        window.lumisette.frameMs = [];
    });
    auto surface = engine::WebGlSurface::create(canvas, kMostPixels);
    if (!surface) return nullptr;
    options.framePixels = surface->pixelSize();
    options.gl = false;  // the canvas is the GL context; no offscreen one
    options.settleWritesEachFrame = false;
    auto session = std::make_unique<Session>(std::move(options), std::move(createApplication));
    session->setRenderer(engine::createGlRenderer());
    // The default program's shader variants compile now, not at the first scene's draws.
    Director::shared().renderer().warmUp(nullptr);
    // The canvas keeps its drawing buffer: each frame redraws only what changed into it.
    Director::shared().renderer().setDamageTracking(engine::DamageTracking::InPlace);
    return std::unique_ptr<WebRunner>(new WebRunner(std::move(surface), std::move(session)));
}

WebRunner::WebRunner(std::unique_ptr<engine::WebGlSurface> surface,
                     std::unique_ptr<Session> session)
    : m_surface(std::move(surface)),
      m_session(std::move(session)),
      m_mouse([this](TouchPhase phase, int finger, Vec2 pixel) {
          m_session->touchAtPixel(phase, finger, pixel);
      }) {}

WebRunner::~WebRunner() {
    Director::shared().setRenderer(nullptr);  // GL objects go while the context exists
}

bool WebRunner::start() {
    if (!m_session->launch()) {
        engine::logError("runner", "the launch failed");
        return false;
    }
    listen();
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
    return true;
}

void WebRunner::listen() {
    const char* canvas = "#canvas";
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    // Moves and the release anywhere on the page, so a drag that leaves the canvas ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE, onContextRestored);
}

bool WebRunner::animationFrame(double nowMs) {
    if (m_surface->fitToLayout()) Director::shared().setFrameSize(m_surface->pixelSize());
    const int steps = m_steps.advance(nowMs / 1000.0);
    if (steps == 0) return !m_session->quitRequested();
    // Steps a late browser catches up on are never seen: only the last one draws.
    const double begin = emscripten_get_now();
    for (int left = steps; left > 0; --left) {
        if (m_hold && m_hold()) return !m_session->quitRequested();
        step(left == 1);
    }
    const double ms = emscripten_get_now() - begin;
    EM_ASM(
        {
            const times = window.lumisette.frameMs;
            times.push($0);
            if (times.length > 600) times.shift();
        },
        ms);
    if (!m_drawn) {
        m_drawn = true;
        EM_ASM({ window.lumisette.ready = true; });
    }
    return !m_session->quitRequested();
}

void WebRunner::step(bool draw) {
    if (!m_monkey) return m_session->frame(draw);
    m_monkey->beforeFrame();
    m_player->runDue();
    m_session->frame(draw);
    m_monkey->afterFrame();
    if (m_session->time() + 1e-9 >= m_monkeyUntil) finishMonkey();
}

void WebRunner::playMonkey(std::uint32_t seed, double seconds) {
    m_player = std::make_unique<ScriptPlayer>(*m_session, std::vector<ScriptCommand>{});
    m_monkey = std::make_unique<Monkey>(*m_session, *m_player, seed);
    m_monkeyUntil = m_session->time() + seconds;
}

void WebRunner::finishMonkey() {
    nlohmann::json result = {{"summary", m_monkey->summary()}, {"failures", m_monkey->failures()}};
    for (const std::string& problem : m_player->problems()) result["failures"].push_back(problem);
    engine::logInfo("runner", "%s", m_monkey->summary().c_str());
    const std::string text = result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    EM_ASM({ window.lumisette.monkey = JSON.parse(UTF8ToString($0)); }, text.c_str());
    m_monkey.reset();
    m_player.reset();
}

void WebRunner::touch(TouchPhase phase, long identifier, Vec2 client) {
    if (const std::optional<int> finger = m_fingers.finger(phase, identifier)) {
        m_session->touchAtPixel(phase, *finger, m_surface->clientToPixels(client));
    }
}

void WebRunner::mouse(int type, Vec2 client, bool ctrl) {
    // Positions are the page's (client) ones wherever the event happened.
    const Vec2 pixel = m_surface->clientToPixels(client);
    const engine::Size frame = Director::shared().frameSize();
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        m_mouse.press(pixel, ctrl, frame);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        m_mouse.move(pixel, frame);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && m_mouse.isDown()) {
        m_mouse.release(pixel, frame);
    }
}

void WebRunner::backKey(bool pressed) {
    if (pressed == m_backDown) return;
    m_backDown = pressed;
    // The game acts on the release.
    m_session->key(engine::KeyCode::Back, pressed);
}

void WebRunner::visibility(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    if (hidden) {
        m_session->background();
    } else {
        m_session->foreground();
    }
}

}  // namespace lumisette
