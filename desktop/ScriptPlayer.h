#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "Script.h"
#include "Session.h"

namespace lumisette {

/// Plays a parsed script into a session: before each frame, every command due by then.
/// A drag becomes a press, one move per frame and a release; its moves are made as they fall
/// due, so a long drag or many at once cost nothing up front.
class ScriptPlayer {
public:
    /// A line is due in a frame when its time is at most the frame's time and this much
    /// (script times are written to the microsecond, frame times are sums of 1/60 s).
    static constexpr double kEpsilon = 1e-6;

    ScriptPlayer(Session& session, std::vector<ScriptCommand> commands);

    /// Adds a command while playing; among commands of the same time it comes last.
    void add(ScriptCommand command);
    /// Runs the commands due at the session's current time. Returns false once `quit` ran.
    bool runDue();
    /// Whether a `keep_playing` line ran: the game's own exit prompt then no longer ends the
    /// run (a recorded --monkey run played on past it); the script's `quit` still does.
    bool keepsPlaying() const { return m_keepPlaying; }
    /// Writes the screenshots asked for since the last call; call it after the frame is drawn
    /// and before it is shown.
    void takeScreenshots();
    /// Plays the `window_` commands (the window's keys, clicks and pixels); returns a problem
    /// or empty. Without one, as headless, each is a problem: they play only in a window.
    using WindowCommands = std::function<std::string(const ScriptCommand& command)>;
    void setWindowCommands(WindowCommands play) { m_windowCommands = std::move(play); }
    /// Screenshots wait for the frame about to be made.
    bool screenshotsDue() const { return !m_screenshots.empty(); }
    /// Errors met while playing (a screenshot that could not be written, an unknown host
    /// callback); the run goes on and reports them at the end.
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    void run(const ScriptCommand& command);
    void screenshot(const ScriptCommand& command);

    /// A drag under way: its next step (1 … steps) falls due at start + step / 60 s.
    struct Drag {
        double start;
        std::int64_t step, steps;
        engine::Vec2 from, to;
        std::uint64_t order;  ///< drags that started first move first
        double due() const;
    };
    struct LaterDrag {
        bool operator()(const Drag& a, const Drag& b) const;
    };
    void stepDrag(Drag drag);

    Session& m_session;
    WindowCommands m_windowCommands;
    std::deque<ScriptCommand> m_pending;
    std::priority_queue<Drag, std::vector<Drag>, LaterDrag> m_drags;
    std::uint64_t m_dragsStarted = 0;
    std::vector<ScriptCommand> m_screenshots;
    std::vector<std::string> m_problems;
    bool m_quit = false;
    bool m_keepPlaying = false;
};

}  // namespace lumisette
