#pragma once

#include <string>
#include <vector>

#include "Options.h"

namespace engine {
class Renderer;
}

namespace lumisette {

/// `--check-damage` in either runner: each frame checked is also drawn whole beside the frame
/// drawn only where it changed, and compared with it. Counts the frames and saves the first
/// that differs by more than llvmpipe's per-tile rounding in the data directory.
class DamageCheck {
public:
    explicit DamageCheck(Options::DamageCheck kind) : m_kind(kind) {}
    bool active() const { return m_kind != Options::DamageCheck::None; }
    /// Before a frame: has the renderer draw it both ways when it is one checked (every frame,
    /// or those whose screenshots are due).
    void beforeFrame(engine::Renderer& renderer, bool screenshotsDue);
    /// After the frame, at game time `time`: false once it differed more than allowed (the
    /// run stops there).
    bool afterFrame(engine::Renderer& renderer, double time);
    /// "N frames drawn both ways, all the same; M not exact, by up to E/255; F fades' frames
    /// dimmed in one copy".
    std::string summary() const;
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    Options::DamageCheck m_kind;
    bool m_checking = false;
    long m_frames = 0, m_notExact = 0, m_fades = 0;
    int m_worst = 0;
    std::vector<std::string> m_problems;
};

}  // namespace lumisette
