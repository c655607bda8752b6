#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Script.h"
#include "Session.h"

namespace lumisette {

/// Plays a parsed script into a session: before each frame, every command due by then.
/// A drag becomes a press, one move per frame and a release.
class ScriptPlayer {
public:
    ScriptPlayer(Session& session, std::vector<ScriptCommand> commands);

    /// Runs the commands due at the session's current time. Returns false once `quit` ran.
    bool runDue();
    /// Writes the screenshots asked for since the last call; call it after the frame is drawn
    /// and before it is shown.
    void takeScreenshots();
    /// Errors met while playing (a screenshot that could not be written, an unknown host
    /// callback); the run goes on and reports them at the end.
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    void run(const ScriptCommand& command);
    void screenshot(const ScriptCommand& command);

    Session& m_session;
    std::deque<ScriptCommand> m_pending;
    std::vector<ScriptCommand> m_screenshots;
    std::vector<std::string> m_problems;
    bool m_quit = false;
};

}  // namespace lumisette
