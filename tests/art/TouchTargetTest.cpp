// Touch targets: every tappable control of every scene state with its hit box in window
// points, written as a report (docs/touch-targets.md, copied there by the `touch_targets_doc`
// target). A control whose picture sets its size must be at least a fingertip, 60 points on
// its short side.

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "SceneWalk.h"
#include "scene/Scene.h"

namespace {

using lumisette::test::Control;

constexpr float kFingertip = 60;

/// Controls under a fingertip whose size the game code sets, not the picture; why for each.
const std::map<std::string, std::string> kSizedByCode = {
    // Text, not a picture: the main screen sets its font size.
    {"label \"Privacy Policy\"", "code: the main screen's font size"},
    // The mehndi scenes put the arrows' centres 21 and 19 points from the window's sides
    // (the ornament scenes turn the same picture across their side panel): 38 points is the
    // widest picture that stays inside the window.
    {"HMpre.png", "code: the mehndi scenes' arrow position, 21 points from the window's side"},
    {"HMnext.png", "code: the mehndi scenes' arrow position, 19 points from the window's side"},
};

struct Seen {
    std::string scene, name;
    int x, y, w, h;  ///< the box, rounded to points
    float shortSide;
    std::vector<std::string> states;
};

std::string demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : type.name();
}

std::string row(const Seen& s, bool why) {
    char box[96];
    std::snprintf(box, sizeof box, "%d, %d, %d × %d", s.x, s.y, s.w, s.h);
    char side[16];
    std::snprintf(side, sizeof side, "%.1f", double(s.shortSide));
    std::string states = s.states.front();
    if (s.states.size() > 1) states += " (+" + std::to_string(s.states.size() - 1) + " more)";
    std::string line =
        "| " + s.scene + " | " + s.name + " | " + box + " | " + side + " | " + states;
    if (why) {
        const auto found = kSizedByCode.find(s.name);
        line += " | " + (found == kSizedByCode.end() ? std::string("picture") : found->second);
    }
    return line + " |\n";
}

class TouchTargets : public lumisette::test::SceneWalk {
protected:
    Visit record() {
        return [this](const std::string& state) {
            const std::string scene = demangled(typeid(*h->scene()->children().front()));
            for (const Control& c : lumisette::test::shownControls(*h)) {
                const auto& b = c.box;
                // Parked off the window: not tappable in this state.
                if (b.origin.x >= lumisette::test::kWindowW ||
                    b.origin.y >= lumisette::test::kWindowH || b.origin.x + b.size.width <= 0 ||
                    b.origin.y + b.size.height <= 0) {
                    continue;
                }
                const auto key = std::make_tuple(
                    scene, c.name, int(std::lround(b.origin.x)), int(std::lround(b.origin.y)),
                    int(std::lround(b.size.width)), int(std::lround(b.size.height)));
                auto [it, added] = m_seen.try_emplace(key);
                if (added) {
                    it->second = {scene,
                                  c.name,
                                  std::get<2>(key),
                                  std::get<3>(key),
                                  std::get<4>(key),
                                  std::get<5>(key),
                                  std::min(b.size.width, b.size.height),
                                  {}};
                }
                if (it->second.states.empty() || it->second.states.back() != state)
                    it->second.states.push_back(state);
            }
        };
    }
    std::map<std::tuple<std::string, std::string, int, int, int, int>, Seen> m_seen;
};

TEST_F(TouchTargets, EveryPictureControlIsAFingertipWide) {
    walkMenus(record());
    walkBodyArt(record());
    walkFaceAndPhoto(record());
    walkSpa(record());
    ASSERT_FALSE(m_seen.empty());

    std::vector<const Seen*> small, all;
    for (const auto& [key, seen] : m_seen) {
        all.push_back(&seen);
        if (seen.shortSide < kFingertip - 0.05f) small.push_back(&seen);
    }
    std::stable_sort(small.begin(), small.end(),
                     [](const Seen* a, const Seen* b) { return a->shortSide < b->shortSide; });

    std::ostringstream out;
    out << "# Touch targets\n\n"
           "Every tappable control of every scene state the art tests reach, with its hit box "
           "in window points (768 × 1024, after the scene layer's squash; x, y is the lower "
           "left corner). Written by the `art.TouchTargets.*` test into the build tree; "
           "`cmake --build --preset default --target touch_targets_doc` copies it here.\n\n"
           "## Under "
        << int(kFingertip)
        << " points on the short side\n\n"
           "| Scene | Control | Box (x, y, w × h) | Short side | First seen in | Size set by |\n"
           "|---|---|---|---|---|---|\n";
    for (const Seen* s : small) out << row(*s, true);
    if (small.empty()) out << "| none | | | | | |\n";
    out << "\n## All controls\n\n"
           "| Scene | Control | Box (x, y, w × h) | Short side | First seen in |\n"
           "|---|---|---|---|---|\n";
    for (const Seen* s : all) out << row(*s, false);

    const std::filesystem::path report(LUMISETTE_TOUCH_REPORT);
    std::filesystem::create_directories(report.parent_path());
    std::ofstream(report) << out.str();

    for (const Seen* s : small) {
        EXPECT_TRUE(kSizedByCode.count(s->name))
            << s->scene << ": " << s->name << " is " << s->w << " × " << s->h << " points at ("
            << s->x << ", " << s->y << ") in " << s->states.front();
    }
}

}  // namespace
