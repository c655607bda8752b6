#include "ScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/PngCodec.h"
#include "scene/Director.h"

namespace lumisette {
namespace {
// Script times are compared with frame times that are sums of 1/60.
constexpr double kEpsilon = 1e-6;
}  // namespace

ScriptPlayer::ScriptPlayer(Session& session, std::vector<ScriptCommand> commands)
    : m_session(session), m_pending(commands.begin(), commands.end()) {}

bool ScriptPlayer::runDue() {
    while (!m_quit && !m_pending.empty() && m_pending.front().time <= m_session.time() + kEpsilon) {
        ScriptCommand command = std::move(m_pending.front());
        m_pending.pop_front();
        run(command);
    }
    return !m_quit;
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
        const int frames = std::max(1, int(std::lround(n[4] / Session::kFrameSeconds)));
        m_session.touch(TouchPhase::Began, 0, from);
        // The moves and the release go back into the queue, one per following frame.
        std::vector<ScriptCommand> steps;
        for (int i = 1; i <= frames; ++i) {
            const float f = float(i) / float(frames);
            const engine::Vec2 p = from + (to - from) * f;
            ScriptCommand step{c.time + i * Session::kFrameSeconds,
                               i == frames ? "up" : "move",
                               {0, p.x, p.y},
                               {},
                               c.line};
            steps.push_back(step);
        }
        for (auto& s : steps) {
            auto at = std::upper_bound(m_pending.begin(), m_pending.end(), s.time,
                                       [](double t, const ScriptCommand& p) { return t < p.time; });
            m_pending.insert(at, std::move(s));
        }
    } else if (c.name == "back") {
        m_session.backKey();
    } else if (c.name == "background") {
        m_session.background();
    } else if (c.name == "foreground") {
        m_session.foreground();
    } else if (c.name == "host") {
        const std::vector<std::string> args(c.words.begin() + 1, c.words.end());
        if (!m_session.hostCallback(c.words[0], args)) {
            m_problems.push_back("line " + std::to_string(c.line) + ": no host callback named '" +
                                 c.words[0] + "'");
        }
    } else if (c.name == "screenshot") {
        m_screenshots.push_back(c);
    } else if (c.name == "quit") {
        m_quit = true;
    }
}

void ScriptPlayer::takeScreenshots() {
    for (const auto& c : m_screenshots) screenshot(c);
    m_screenshots.clear();
}

void ScriptPlayer::screenshot(const ScriptCommand& c) {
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
