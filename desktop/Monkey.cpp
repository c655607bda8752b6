#include "Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ScriptPlayer.h"
#include "Session.h"
#include "StartScene.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "nodes/MenuItemImage.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace lumisette {
namespace {

using engine::Director;

// Actions start on a 0.05 s grid, so their times are exact in the script text (whole frames
// at 1/60 s are not) and a recording replays frame for frame.
constexpr double kGrid = 0.05;
// The longest time any scene keeps the event dispatcher off (the photo shoot's entry), with a
// frame of slack.
[[maybe_unused]] constexpr double kLongestLock = 9.0 + 2.0 / 60;  // checked in debug builds

// How many controls make a choice worth aiming at, and how long the monkey stays in a scene
// before it may press back (time to get through a popup).
constexpr std::size_t kChoices = 4;
constexpr double kDwell = 10.0;

double onGrid(double t) {
    return std::ceil(t / kGrid - 1e-9) * kGrid;
}

void collect(const engine::Node* node, std::vector<const engine::Node*>& out) {
    if (!node->isVisible()) return;
    out.push_back(node);
    for (const engine::Node* child : node->children()) collect(child, out);
}

// Menu buttons (the drawn bodies of a menu's items) and listeners' nodes are controls.
bool isControl(const engine::Node* node) {
    return dynamic_cast<const engine::MenuItemImage*>(node) != nullptr;
}

}  // namespace

Monkey::Monkey(Session& session, ScriptPlayer& player, std::uint32_t seed)
    : m_session(session), m_player(player), m_random(seed) {}

std::string Monkey::startSceneFor(std::uint32_t seed) {
    if (seed % 4 != 0) return {};
    const auto& scenes = startScenes();
    // Backwards through the list, so that seed 4 starts in the spa, the last.
    return scenes[scenes.size() - 1 - (seed / 4 - 1) % scenes.size()].name;
}

float Monkey::uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(m_random);
}

int Monkey::below(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(m_random);
}

void Monkey::add(ScriptCommand command) {
    ++m_events;
    m_played.push_back(command);
    m_player.add(std::move(command));
}

std::vector<Monkey::Target> Monkey::targetsOnScreen() const {
    std::vector<Target> targets;
    const engine::Scene* scene = Director::shared().runningScene();
    if (!scene) return targets;
    std::vector<const engine::Node*> nodes;
    collect(scene, nodes);
    const std::size_t drawn = nodes.size();
    for (const auto& listener : Director::shared().eventDispatcher().listeners()) {
        if (listener->node() && listener->node()->isRunning()) nodes.push_back(listener->node());
    }
    const engine::Size design = Director::shared().winSize();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const engine::Node* node = nodes[i];
        const engine::Size size = node->contentSize();
        if (size.width <= 0 || size.height <= 0) continue;
        const engine::Rect box = node->nodeToWorldTransform().applyToRect({{0, 0}, size});
        // Backgrounds and whole layers are not controls; what is off the window cannot be hit.
        if (box.size.width * box.size.height > 0.35f * design.width * design.height) continue;
        const float x0 = std::max(box.minX(), 0.0f), y0 = std::max(box.minY(), 0.0f);
        const float x1 = std::min(box.maxX(), design.width),
                    y1 = std::min(box.maxY(), design.height);
        if (x1 - x0 < 2 || y1 - y0 < 2) continue;
        targets.push_back({x0, y0, x1 - x0, y1 - y0, i >= drawn || isControl(node)});
    }
    return targets;
}

void Monkey::beforeFrame() {
    const double now = m_session.time();
    if (now + 1e-9 < m_next || now + 1e-9 < m_busyUntil) return;
    // Only on the grid: the frame whose time is a multiple of 0.05 s.
    if (std::fabs(onGrid(now) - now) > 1e-6) return;
    act(onGrid(now));
    m_next = std::max(m_busyUntil, now + kGrid * (2 + below(16)));
}

void Monkey::act(double now) {
    const int roll = below(100);
    if (roll < 55) {
        tapSomething(now);
    } else if (roll < 70) {
        dragSomething(now);
    } else if (roll < 77) {
        pinch(now);
    } else if (roll < 82) {
        if (now - m_sceneSince < kDwell) {
            tapSomething(now);
        } else {
            add({now, "back", {}, {}, 0});
        }
    } else if (roll < 85) {
        const double back = now + kGrid * (10 + below(50));
        add({now, "background", {}, {}, 0});
        add({back, "foreground", {}, {}, 0});
        m_busyUntil = back;
    } else if (roll < 92) {
        hostCallback(now);
    } else {
        // A tap anywhere: the screen's empty places get touched too.
        add({now, "tap", {double(below(768)), double(below(1024))}, {}, 0});
    }
}

void Monkey::tapSomething(double now) {
    const std::vector<Target> targets = targetsOnScreen();
    if (targets.empty()) {
        add({now, "tap", {double(below(768)), double(below(1024))}, {}, 0});
        return;
    }
    // Mostly a control where there is a choice of them (a popup's choices are a few among the
    // many pictures under it); a lone one is most often the home button.
    std::vector<const Target*> controls;
    for (const Target& t : targets)
        if (t.control) controls.push_back(&t);
    const Target& t = controls.size() >= kChoices && below(4) != 0
                          ? *controls[std::size_t(below(int(controls.size())))]
                          : targets[std::size_t(below(int(targets.size())))];
    // Whole points inside the box, nearer its middle than its edges.
    const double x = std::round(t.x + t.w * (0.25f + 0.5f * uniform(0, 1)));
    const double y = std::round(t.y + t.h * (0.25f + 0.5f * uniform(0, 1)));
    add({now, "tap", {x, y}, {}, 0});
}

void Monkey::dragSomething(double now) {
    const std::vector<Target> targets = targetsOnScreen();
    double x = below(768), y = below(1024);
    if (!targets.empty()) {
        const Target& t = targets[std::size_t(below(int(targets.size())))];
        x = std::round(t.x + t.w * 0.5f);
        y = std::round(t.y + t.h * 0.5f);
    }
    const double seconds = kGrid * (4 + below(36));
    add({now, "drag", {x, y, double(below(768)), double(below(1024)), seconds}, {}, 0});
    m_busyUntil = now + seconds + kGrid;
}

void Monkey::pinch(double now) {
    // Two fingers about a centre: apart or together, turning by up to a quarter turn.
    const double cx = 150 + below(468), cy = 200 + below(624);
    const double r0 = 40 + below(120), r1 = 40 + below(160);
    const double a0 = uniform(0, 3.14159f), turn = uniform(-1.57f, 1.57f);
    const int steps = 6 + below(14);
    auto finger = [&](int id, double t, double f, const char* name) {
        const double r = r0 + (r1 - r0) * f, a = a0 + turn * f + (id ? 3.14159 : 0);
        add({t,
             name,
             {double(id), std::round(cx + r * std::cos(a)), std::round(cy + r * std::sin(a))},
             {},
             0});
    };
    finger(0, now, 0, "down");
    finger(1, now, 0, "down");
    for (int i = 1; i <= steps; ++i) {
        const double t = now + kGrid * i, f = double(i) / steps;
        finger(0, t, f, i == steps ? "up" : "move");
        finger(1, t, f, i == steps ? "up" : "move");
    }
    m_busyUntil = now + kGrid * (steps + 1);
}

void Monkey::hostCallback(double now) {
    static const std::vector<std::vector<std::string>> calls = {
        {"isMoreAppShowFromService", "true"},
        {"isMoreAppShowFromService", "false"},
        {"isshowFullAdAtLevelScreenFromService", "true"},
        {"isshowFullAdAtLevelScreenFromService", "false"},
        {"FullAdClosedCallback", "true"},
        {"getMorePath", "more-app.png"},
        {"ScaleMyView", "99"},
        {"ScaleMyView", "not a number"},
        {"getMoreAppExtras", "5", "4", "3"},
        {"getMoreAppExtras"},
        {"getMoreAppImgPath", "a.png", "b.png", "--", "http://a", "http://b"},
        {"getMoreAppBtnImgPath", "c.png", "--", "http://c"},
        {"InternetTrueCallback"},
        {"InternetFalseCallback"},
        {"SignInSuccessfully"},
        {"SignOutSuccessfully"},
        {"PauseView"},
    };
    const auto& call = calls[std::size_t(below(int(calls.size())))];
    add({now, "host", {}, call, 0});
    if (call[0] == "PauseView") {
        const double resume = now + kGrid * (10 + below(40));
        add({resume, "host", {}, {"ResumeView"}, 0});
        m_busyUntil = resume;
    }
}

void Monkey::fail(const std::string& what) {
    if (!m_reported.insert(what).second) return;
    char at[32];
    std::snprintf(at, sizeof at, "%.3f", m_session.time());
    m_failures.push_back(std::string("monkey: at ") + at + " s: " + what);
}

void Monkey::afterFrame() {
    Director& director = Director::shared();
    const engine::Scene* scene = director.runningScene();
    const std::string name = scene ? scene->displayName() : std::string();
    if (!name.empty()) m_scenes.insert(name);
    if (name != m_scene) {
        m_scene = name;
        m_sceneSince = m_session.time();
    }
    // The glitter sticker opens as a layer over the ornaments scene, not as a scene.
    if (scene) {
        for (const engine::Node* layer : scene->children())
            for (const engine::Node* child : layer->children())
                if (engine::className(*child) == "StickerView") m_scenes.insert("StickerView");
    }
#ifndef NDEBUG
    if (!scene || !m_session.isGameScene(name))
        fail("the running scene is not one of the game's: '" + name + "'");
    const double game = m_session.gameTime();
    if (director.eventDispatcher().isEnabled()) {
        m_offSince = -1;
    } else if (m_offSince < 0) {
        m_offSince = game;
    } else if (game - m_offSince > kLongestLock) {
        fail("the event dispatcher has been off for more than 9 s in " + name);
    }
    for (const auto& listener : director.eventDispatcher().listeners()) {
        const engine::Node* node = listener->node();
        if (node && !node->isRunning()) {
            fail("a listener's node is off the stage in " + name + " (" + engine::className(*node) +
                 ")");
        }
    }
#endif
}

std::string Monkey::summary() const {
    std::string scenes;
    for (const std::string& s : m_scenes) scenes += (scenes.empty() ? "" : " ") + s;
    char line[160];
    std::snprintf(line, sizeof line,
                  "monkey: %.1f game-seconds, %llu events, %zu scenes, %zu failures; scenes:",
                  m_session.gameTime(), static_cast<unsigned long long>(m_events), m_scenes.size(),
                  m_failures.size());
    return line + std::string(" ") + scenes;
}

}  // namespace lumisette
