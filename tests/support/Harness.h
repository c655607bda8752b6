#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Session.h"
#include "base/Image.h"
#include "base/Log.h"
#include "base/Vec2.h"

namespace engine {
class Node;
class Scene;
class SettingsStore;
}  // namespace engine

namespace lumisette::test {

struct HarnessOptions {
    std::uint32_t seed = 1;
    engine::Size framePixels{768, 1024};
    bool gl = false;
    /// The host's initialisation hook; the game's by default.
    std::function<void()> createApplication;
    /// Launch at once (false: the test calls `launch()` after preparing settings).
    bool launch = true;
};

struct LogLine {
    engine::LogPriority priority;
    std::string tag;
    std::string text;
};

/// Boots the game as the device would, on a virtual clock, with recording audio, a fresh
/// writable directory and settings per test; input and queries in design points.
class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    bool launch();
    Session& session() { return *m_session; }

    // Time.
    void step(double seconds);
    void stepFrames(int frames);
    /// The game clock (stands still while the game is paused).
    double time() const;
    /// Steps frames until the game clock reaches `gameTime` (within a microsecond). Bounded:
    /// a clock that stops (a paused loop) fails the test instead of hanging it.
    void stepUntil(double gameTime);

    // Input, in design points.
    void tap(float x, float y);
    void press(float x, float y, int finger = 0);
    void move(float x, float y, int finger = 0);
    void release(float x, float y, int finger = 0);
    /// Press at the first point, one move per frame through the rest, release at the last.
    void drag(const std::vector<engine::Vec2>& path);
    /// Two fingers about `centre`: distance and angle (degrees) go from the first values to
    /// the second over `frames` frames.
    void twoFingerGesture(engine::Vec2 centre, float fromDistance, float toDistance,
                          float fromAngle, float toAngle, int frames);
    void backKey();
    void background();
    void foreground();

    // Records.
    engine::RecordingAudio& audio() { return m_session->audio(); }
    /// File names of every effect played so far, in order.
    std::vector<std::string> effectsPlayed() const;
    engine::SettingsStore& settings();
    const std::string& dataDir() const { return m_dataDir; }
    const std::vector<LogLine>& logs() const { return m_logs; }
    bool logged(const std::string& text) const;

    // The scene graph.
    engine::Scene* scene() const;
    /// The class name of the running scene's layer.
    std::string sceneName() const;
    engine::Node* byTag(int tag) const;
    engine::Node* byName(const std::string& name) const;
    /// The first sprite (in drawing order) showing `fileName`.
    engine::Node* bySprite(const std::string& fileName) const;
    std::vector<engine::Node*> allBySprite(const std::string& fileName) const;
    /// Every node below the running scene, in drawing order.
    std::vector<engine::Node*> allNodes() const;

    /// The frame's pixels (GL runs only).
    engine::Image screenshot();

private:
    HarnessOptions m_options;
    std::string m_dataDir;
    std::unique_ptr<Session> m_session;
    std::vector<LogLine> m_logs;
    int m_logSink = 0;
};

/// The game's own initialisation hook; set by the game's test support when linked.
extern std::function<void()> defaultCreateApplication;

}  // namespace lumisette::test
