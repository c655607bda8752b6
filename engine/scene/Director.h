#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "base/Size.h"
#include "input/EventDispatcher.h"
#include "render/ProgramCache.h"
#include "scene/DrawOrder.h"
#include "scene/SpriteFrameCache.h"
#include "time/ActionManager.h"
#include "time/Scheduler.h"

namespace engine {

class AudioEngine;
class FileUtils;
class Renderer;
class Scene;
class SettingsStore;
class TextureLoader;
class TransitionFade;

/// The one engine object: owns the frame loop, the running scene and the services every node
/// uses. One frame: queued tasks → scheduler (actions, updates, timers) → pending scene switch
/// → draw → autorelease pool drain.
class Director {
public:
    static Director& shared();

    Scheduler& scheduler() { return m_scheduler; }
    ActionManager& actionManager() { return m_actions; }
    EventDispatcher& eventDispatcher() { return m_dispatcher; }
    FileUtils& fileUtils() { return *m_files; }
    TextureLoader& textureLoader() { return *m_textures; }
    AudioEngine& audio() { return *m_audio; }
    SettingsStore& settings();
    Renderer& renderer() { return *m_renderer; }
    /// Shared shader programs by name; emptied by `reset`.
    ProgramCache& programCache() { return m_programs; }
    /// Sprite frames by name; emptied by `reset`.
    SpriteFrameCache& spriteFrameCache() { return m_spriteFrames; }
    void setAudio(std::unique_ptr<AudioEngine> audio);
    /// The store lives in the writable directory unless one is given.
    void setSettings(std::unique_ptr<SettingsStore> settings);
    void setRenderer(std::unique_ptr<Renderer> renderer);

    // The view: window pixels and design points.
    bool hasView() const { return !m_viewName.empty(); }
    void createView(const std::string& name, Size framePixels);
    const std::string& viewName() const { return m_viewName; }
    Size frameSize() const { return m_frame; }
    void setFrameSize(Size framePixels) { m_frame = framePixels; }
    /// Exact fit: the design area stretches over the whole frame, each axis on its own.
    void setDesignResolution(Size design);
    Size winSize() const { return m_design; }
    /// Window pixel (origin top-left) to design point (origin bottom-left).
    Vec2 pixelToDesign(Vec2 pixel) const;
    Vec2 designToPixel(Vec2 design) const;
    /// Until switched on, only the first finger down is delivered.
    void setMultipleTouchEnabled(bool enabled) { m_multiTouch = enabled; }
    bool isMultipleTouchEnabled() const { return m_multiTouch; }

    // Platform input, in window pixels.
    /// Converts `pixel` to design points once and delivers it; returns that point, also for a
    /// touch it does not deliver (a second finger while multi-touch is off).
    Vec2 handleTouch(TouchPhase phase, int id, Vec2 pixel);
    void handleKey(KeyCode key, bool pressed);
    void handleAcceleration(const Acceleration& acceleration);

    // Scenes.
    void runWithScene(Scene* scene);
    /// Takes effect in the next frame, after the scheduler; a `TransitionFade` plays first.
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return m_running.get(); }
    /// Called when a scene enters the stage (for a fade: when it starts).
    void setSceneObserver(std::function<void(Scene&)> observer) {
        m_sceneObserver = std::move(observer);
    }

    // The loop.
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double animationInterval() const { return m_interval; }
    void setDisplayStats(bool shown) { m_displayStats = shown; }
    bool isDisplayingStats() const { return m_displayStats; }
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    /// One frame of `dt` seconds. Without `draw` the frame's time, tasks and scene change
    /// happen but nothing is drawn: a frame a late display catches up on is never shown.
    void mainLoop(float dt, bool draw = true);
    std::uint64_t frameCount() const { return m_frames; }
    /// Seconds of game time since the first frame (sum of unpaused frame times).
    double gameTime() const { return m_time; }
    /// Thread-safe: runs `task` on the engine thread at the start of the next frame.
    void runOnEngineThread(std::function<void()> task);
    /// Before quitting: runs the queued tasks now, and those they queue, for up to `rounds`
    /// rounds (a photo's read-back, which waits frames for the driver, goes on at once).
    void runQueuedTasks(int rounds = 64);

    /// Ends the running scene and drops every resource, leaving a fresh engine (tests, exit).
    void reset();

    /// The running transition hands over to its scene.
    void finishTransition(TransitionFade* transition, Scene* scene);

private:
    Director();
    ~Director();
    void switchScene();
    /// Runs the tasks queued so far (not those they queue); whether there were any.
    bool runTasks();
    void drawScene();

    Scheduler m_scheduler;
    ActionManager m_actions;
    DrawOrder m_drawOrder;
    EventDispatcher m_dispatcher{m_drawOrder};
    std::unique_ptr<FileUtils> m_files;
    std::unique_ptr<TextureLoader> m_textures;
    std::unique_ptr<AudioEngine> m_audio;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<Renderer> m_renderer;
    ProgramCache m_programs;
    SpriteFrameCache m_spriteFrames;

    RefPtr<Scene> m_running;
    RefPtr<Scene> m_next;
    std::function<void(Scene&)> m_sceneObserver;

    std::string m_viewName;
    Size m_frame{768, 1024};
    Size m_design{768, 1024};
    bool m_multiTouch = false;
    int m_primaryTouch = -1;
    std::map<int, Touch> m_touches;

    double m_interval = 1.0 / 60;
    double m_time = 0;
    std::uint64_t m_frames = 0;
    bool m_paused = false;
    bool m_displayStats = false;
    bool m_trimTextures = false;  ///< a scene left the stage this frame

    std::mutex m_taskMutex;
    std::deque<std::function<void()>> m_tasks;
};

}  // namespace engine
