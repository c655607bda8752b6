#pragma once

#include <functional>
#include <memory>

#include "FrameSteps.h"
#include "Monkey.h"
#include "MouseFingers.h"
#include "ScriptPlayer.h"
#include "Session.h"
#include "TouchFingers.h"
#include "surface/WebGlSurface.h"

namespace lumisette {

/// Runs the game in the page: a WebGL canvas, the browser's animation frames stepping the
/// session at its 1/60 s step, touches (several fingers) and the mouse (one finger; Ctrl at the
/// press for two, as in the desktop window) mapped from the page's CSS pixels to the canvas's
/// pixels, Escape as the back key, a hidden page as the background. Keeps `window.lumisette` for
/// the page: `ready` after the first frame drawn, `frameMs` (the last 600 frames' update + draw
/// time).
class WebRunner {
public:
    /// Null, with a log line, when the page gives no WebGL context on `canvas`.
    static std::unique_ptr<WebRunner> create(const std::string& canvas, SessionOptions options,
                                             std::function<void()> createApplication);
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    Session& session() { return *m_session; }
    /// Launches the game and hands the frames to the browser; false when the launch failed.
    bool start();
    /// Random play (the desktop's monkey, from the title) for `seconds` of runner time, then
    /// the game is the reader's again; the monkey's summary line and failures are put in
    /// `window.lumisette.monkey` when it ends.
    void playMonkey(std::uint32_t seed, double seconds);
    /// Asked before each game step: while it returns true the game does not step on (nor
    /// draw; the canvas keeps its last frame) and the time passing is dropped.
    void setHold(std::function<bool()> hold) { m_hold = std::move(hold); }

    // Called from the browser's event callbacks.
    bool animationFrame(double nowMs);
    void touch(engine::TouchPhase phase, long identifier, engine::Vec2 client);
    void mouse(int type, engine::Vec2 client, bool ctrl);
    void backKey(bool pressed);
    void visibility(bool hidden);

private:
    WebRunner(std::unique_ptr<engine::WebGlSurface> surface, std::unique_ptr<Session> session);
    void listen();
    void step(bool draw);
    void finishMonkey();

    std::unique_ptr<engine::WebGlSurface> m_surface;
    std::unique_ptr<Session> m_session;
    MouseFingers m_mouse;
    FrameSteps m_steps;
    std::unique_ptr<ScriptPlayer> m_player;
    std::unique_ptr<Monkey> m_monkey;
    double m_monkeyUntil = 0;
    TouchFingers m_fingers{2};  // the mouse's fingers are 0 and 1 (MouseFingers)
    bool m_hidden = false;
    bool m_backDown = false;
    bool m_drawn = false;
    std::function<bool()> m_hold;
};

}  // namespace lumisette
