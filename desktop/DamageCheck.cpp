#include "DamageCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "io/AtomicFile.h"
#include "io/FileUtils.h"
#include "io/PngCodec.h"
#include "render/Renderer.h"
#include "scene/Director.h"

namespace lumisette {
namespace {

/// How far a frame drawn only where it changed may be from it drawn whole: llvmpipe's 8-bit
/// path, chosen per 64 x 64 tile, rounds some tiles differently (seen: 3/255, in rows of the
/// tiles of the ornaments' thumbnails sliding in; the cause in them was not found).
constexpr int kDamageTolerance = 3;

/// The first frame whose kept pixels differ from it drawn whole, both saved in the data
/// directory; returns the problem line.
std::string saveDamageMismatch(engine::Renderer& renderer, double time,
                               const engine::FrameStats& drawn) {
    const auto [kept, whole] = renderer.damageMismatch();
    engine::FileUtils& files = engine::Director::shared().fileUtils();
    const std::string stamp = std::to_string(long(std::lround(time * 60)));
    const std::string keptPath = files.writablePath() + "damage-frame-" + stamp + ".png";
    const std::string wholePath = files.writablePath() + "whole-frame-" + stamp + ".png";
    engine::writeFileAtomically(keptPath, engine::encodePng(kept, false));
    engine::writeFileAtomically(wholePath, engine::encodePng(whole, false));
    char line[512];
    std::snprintf(line, sizeof line,
                  "frame %s (%.3f s) drawn only where it changed differs from it drawn whole in "
                  "%d pixels, by up to %d/255 (more than %d): %s, %s",
                  stamp.c_str(), time, drawn.damageErrorPixels, drawn.damageError, kDamageTolerance,
                  keptPath.c_str(), wholePath.c_str());
    return line;
}

}  // namespace

void DamageCheck::beforeFrame(engine::Renderer& renderer, bool screenshotsDue) {
    m_checking = active() && (m_kind == Options::DamageCheck::Frames || screenshotsDue);
    renderer.checkDamage(m_checking);
}

bool DamageCheck::afterFrame(engine::Renderer& renderer, double time) {
    if (!m_checking) return true;
    ++m_frames;
    const engine::FrameStats drawn = renderer.lastFrameStats();
    if (drawn.damageErrorPixels > 0) ++m_notExact;
    if (drawn.fadeComposed) ++m_fades;
    m_worst = std::max(m_worst, drawn.damageError);
    if (drawn.damageError <= kDamageTolerance) return true;
    m_problems.push_back(saveDamageMismatch(renderer, time, drawn));
    return false;
}

std::string DamageCheck::summary() const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "%ld frames drawn both ways, %s; %ld not exact, by up to %d/255; %ld fades' "
                  "frames dimmed in one copy",
                  m_frames, m_problems.empty() ? "all the same" : "one differed", m_notExact,
                  m_worst, m_fades);
    return line;
}

}  // namespace lumisette
