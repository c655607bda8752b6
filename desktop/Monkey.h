#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Script.h"

namespace lumisette {

class ScriptPlayer;
class Session;

/// A random player for headless runs (`--monkey SEED[:SECONDS]`): taps, drags, two-finger
/// pinches and turns, back keys, background and foreground, host callbacks. Most touches aim
/// at what is on screen (visible nodes and the nodes touch listeners hang on, known to the
/// engine), so it gets through the menus into the activities. Everything it does goes to the
/// script player as script lines, so the run can be recorded and replayed exactly.
///
/// In debug builds it checks after every frame that the running scene is one of the game's,
/// that the event dispatcher has not been off for longer than the game's longest lock (the
/// photo shoot's 9 s entry; the others are the main screen's 4.8 s, the title's 3 s, the
/// ornaments' 2.5 s and the mehndi scenes' 1 s), and that no listener's node is off the stage.
class Monkey {
public:
    Monkey(Session& session, ScriptPlayer& player, std::uint32_t seed);

    /// The `--start` scene a seed's run begins in: every fourth seed starts in one of the
    /// known start scenes (seed 4 in the face spa, whose tile is parked off the window);
    /// the others, and an empty answer, start at the title as a player does.
    static std::string startSceneFor(std::uint32_t seed);

    /// Call before the player runs the frame's lines: adds what the monkey does now.
    void beforeFrame();
    /// Call after the frame: the invariants (debug builds) and the scene count.
    void afterFrame();

    /// Invariant failures, each with its time; the run fails when there are any.
    const std::vector<std::string>& failures() const { return m_failures; }
    /// Every line the monkey played, in order (for --record).
    const std::vector<ScriptCommand>& played() const { return m_played; }
    /// One line: game-seconds, events, scenes reached, failures.
    std::string summary() const;

private:
    struct Target {
        float x, y, w, h;
        bool control;  // a menu item or a listener's node: worth more taps
    };
    std::vector<Target> targetsOnScreen() const;
    void add(ScriptCommand command);
    void act(double now);
    void tapSomething(double now);
    void dragSomething(double now);
    void pinch(double now);
    void hostCallback(double now);
    float uniform(float lo, float hi);
    int below(int n);
    void fail(const std::string& what);

    Session& m_session;
    ScriptPlayer& m_player;
    std::mt19937 m_random;
    std::vector<ScriptCommand> m_played;
    std::vector<std::string> m_failures;
    std::set<std::string> m_scenes;
    std::string m_scene;  // the running scene and the runner time it came
    double m_sceneSince = 0;
    std::set<std::string> m_reported;  // one failure line per kind of fault
    double m_next = 0.5;               // runner time of the next action
    double m_busyUntil = 0;            // a gesture or a pause under way
    double m_offSince = -1;            // game time the dispatcher went off; -1: on
    std::uint64_t m_events = 0;
};

}  // namespace lumisette
