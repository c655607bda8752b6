/*
 * Plays script commands into a Session as touches, keys and application events. runDue merges two
 * time-ordered sources: the lines in m_pending and the drag steps in m_drags, where a drag puts
 * itself back after each step until its release. Screenshots are only noted while commands run and
 * are written by takeScreenshots once there is a frame to read. Failures collect in m_problems and
 * do not stop the play.
 */
#include "ScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/PngCodec.h"
#include "scene/Director.h"

namespace lumisette {
// The commands must already be sorted by time, as parseScript leaves them: runDue looks only at
// the front one.
ScriptPlayer::ScriptPlayer(Session& session, std::vector<ScriptCommand> commands)
    : m_session(session), m_pending(commands.begin(), commands.end()) {}

// Worked out from the start each time, so rounding does not add up: step 30 of a drag begun at 2 s
// is due at 2.5 s.
double ScriptPlayer::Drag::due() const {
    return start + double(step) * Session::kFrameSeconds;
}

// The comparison is reversed because priority_queue keeps its greatest element on top, and here
// that has to be the earliest step.
bool ScriptPlayer::LaterDrag::operator()(const Drag& a, const Drag& b) const {
    return a.due() != b.due() ? a.due() > b.due() : a.order > b.order;
}

void ScriptPlayer::add(ScriptCommand command) {
    const auto at =
        std::upper_bound(m_pending.begin(), m_pending.end(), command.time,
                         [](double t, const ScriptCommand& pending) { return t < pending.time; });
    m_pending.insert(at, std::move(command));
}

bool ScriptPlayer::runDue() {
    const double now = m_session.time() + kEpsilon;
    // Script lines and drag steps in time order; at the same time the script's lines first.
    while (!m_quit) {
        // Both are tested afresh on each pass, since a line just run may have started a drag whose
        // first step is already due. After `quit`, lines and steps of the same time stay unplayed.
        const bool lineDue = !m_pending.empty() && m_pending.front().time <= now;
        const bool dragDue = !m_drags.empty() && m_drags.top().due() <= now;
        if (lineDue && (!dragDue || m_pending.front().time <= m_drags.top().due())) {
            // Taken out of the queue before it runs, so that an add() made meanwhile cannot move
            // the command being read.
            ScriptCommand command = std::move(m_pending.front());
            m_pending.pop_front();
            run(command);
        } else if (dragDue) {
            Drag drag = m_drags.top();
            m_drags.pop();
            stepDrag(drag);
        } else {
            break;
        }
    }
    return !m_quit;
}

void ScriptPlayer::stepDrag(Drag drag) {
    // A half-second drag has 30 steps: step 15 gives 0.5 and step 30 exactly 1.
    const float f = float(double(drag.step) / double(drag.steps));
    const engine::Vec2 p = drag.from + (drag.to - drag.from) * f;
    const bool last = drag.step == drag.steps;
    // The last step is sent as the release alone, so a drag of 30 steps makes 29 moves. Drags and
    // taps share finger 0.
    m_session.touch(last ? engine::TouchPhase::Ended : engine::TouchPhase::Moved, 0, p);
    if (last) return;
    ++drag.step;
    m_drags.push(drag);
}

void ScriptPlayer::run(const ScriptCommand& c) {
    using engine::TouchPhase;
    const auto& n = c.numbers;
    if (c.name == "tap") {
        m_session.touch(TouchPhase::Began, 0, {float(n[0]), float(n[1])});
        m_session.touch(TouchPhase::Ended, 0, {float(n[0]), float(n[1])});
    } else if (c.name == "down" || c.name == "move" || c.name == "up") {
        const TouchPhase phase = c.name == "down"   ? TouchPhase::Began
                                 : c.name == "move" ? TouchPhase::Moved
                                                    : TouchPhase::Ended;
        m_session.touch(phase, int(n[0]), {float(n[1]), float(n[2])});
    } else if (c.name == "drag") {
        const engine::Vec2 from{float(n[0]), float(n[1])}, to{float(n[2]), float(n[3])};
        // Clamped before the conversion: the parser bounds durations, this keeps it defined.
        const double frames = std::clamp(std::round(n[4] / Session::kFrameSeconds), 1.0, 1e15);
        m_session.touch(TouchPhase::Began, 0, from);
        // Steps count from the line's own time, not from the frame that ran it.
        m_drags.push(Drag{c.time, 1, std::int64_t(frames), from, to, m_dragsStarted++});
    } else if (c.name == "back") {
        m_session.backKey();
    } else if (c.name == "background") {
        m_session.background();
    } else if (c.name == "foreground") {
        m_session.foreground();
    } else if (c.name == "host") {
        // words[0] is the callback's name; the parser guarantees it, and a command given to add()
        // must have it too.
        const std::vector<std::string> args(c.words.begin() + 1, c.words.end());
        const std::string problem = m_session.hostCallbackProblem(c.words[0], args);
        if (!problem.empty())
            m_problems.push_back("line " + std::to_string(c.line) + ": " + problem);
    } else if (c.name == "screenshot") {
        m_screenshots.push_back(c);
    } else if (c.name == "quit") {
        m_quit = true;
    } else if (c.name == "keep_playing") {
        m_keepPlaying = true;
    } else if (c.name.starts_with("window_")) {
        const std::string problem =
            m_windowCommands ? m_windowCommands(c) : "'" + c.name + "' plays only in a window";
        if (!problem.empty())
            m_problems.push_back("line " + std::to_string(c.line) + ": " + problem);
    }
}

void ScriptPlayer::takeScreenshots() {
    for (const auto& c : m_screenshots) screenshot(c);
    m_screenshots.clear();
}

void ScriptPlayer::screenshot(const ScriptCommand& c) {
    // The parser split the file name at blanks, so "my shot.png" arrives as two words and is
    // joined again with single spaces.
    std::string path = c.words[0];
    for (std::size_t i = 1; i < c.words.size(); ++i) path += " " + c.words[i];
    const engine::Image image = m_session.screenshot();
    if (image.empty()) {
        m_problems.push_back("line " + std::to_string(c.line) +
                             ": screenshot needs GL drawing, which this run does not have");
        return;
    }
    const auto bytes = engine::encodePng(image, false);
    if (bytes.empty() || !engine::Director::shared().fileUtils().writeFileAtomically(path, bytes)) {
        m_problems.push_back("line " + std::to_string(c.line) + ": cannot write " + path);
    }
}

}  // namespace lumisette
