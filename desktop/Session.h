#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameStats.h"
#include "Trace.h"
#include "audio/RecordingAudio.h"
#include "base/Image.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "input/EventDispatcher.h"

namespace lumisette {

struct SessionOptions {
    std::uint32_t seed = 1;
    engine::Size framePixels{768, 1024};
    std::string assetDir;        ///< the generated asset set
    std::string dataDir;         ///< settings and saved files
    std::string tracePath;       ///< empty: no trace
    Trace::LineSink traceLines;  ///< set: the trace goes there as lines instead of to a file
    bool gl = false;             ///< real GLES2 drawing (headless EGL) instead of the null renderer
    bool realAudio = false;
    std::string frameStatsPath;  ///< empty: no frame statistics
    /// With GL: draw only what changed since the frame before (the pbuffer keeps its pixels).
    bool drawDamageOnly = true;
    bool showDamage = false;  ///< tint what each frame redrew
    /// Each frame ends when the files it wrote in the background are on disk, so their
    /// observers hear of them at the next frame's start in every run (off in the window).
    bool settleWritesEachFrame = true;
};

/// One run of the game on our platform stand-in: sets the engine up, launches the game's
/// application object, steps frames and feeds input given in design points.
class Session {
public:
    /// `createApplication` plays the host's native-library initialisation hook.
    Session(SessionOptions options, std::function<void()> createApplication);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// The launch callbacks: surface attributes, then launch, then the after-launch hook.
    /// Returns the launch's result.
    bool launch();
    void setAfterLaunch(std::function<void()> hook) { m_afterLaunch = std::move(hook); }
    /// Called after each file the game writes, and with each scene that starts running.
    void setFileHook(std::function<void(const std::string& path)> hook) {
        m_fileHook = std::move(hook);
    }
    void setSceneHook(std::function<void(const std::string& name)> hook) {
        m_sceneHook = std::move(hook);
    }
    /// One frame of 1/60 s; `draw` as for `Director::mainLoop`. Headless GL then waits, timed
    /// as a swap, until the driver has drawn the frames before this one.
    void frame(bool draw = true);
    /// Shows the frame just made (`show`: the window's buffer swap), timed as part of it.
    void present(const std::function<void()>& show);
    /// The runner's clock: seconds since launch, one 1/60 s per frame, paused or not. Script
    /// times and the trace use it, so a paused game still gets later lines and runs end.
    /// During a frame it already reads the time after that frame's step.
    double time() const { return double(m_frames) * kFrameSeconds; }
    /// The game's clock, which stands still while the game is paused.
    double gameTime() const;
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Input in design points; converted to window pixels and back as a real touch would be.
    void touch(engine::TouchPhase phase, int finger, engine::Vec2 design);
    void backKey();
    // Input in window pixels (the window's mouse and keys); timed when frame statistics are on.
    // Returns the touch's point in design points.
    engine::Vec2 touchAtPixel(engine::TouchPhase phase, int finger, engine::Vec2 pixel);
    void key(engine::KeyCode key, bool pressed);
    void background();
    void foreground();
    /// Delivers a host callback by name; false when no handler knows it.
    bool hostCallback(const std::string& name, const std::vector<std::string>& args);
    using HostCallbackHandler =
        std::function<bool(const std::string& name, const std::vector<std::string>& args)>;
    void setHostCallbackHandler(HostCallbackHandler handler) { m_hostHandler = std::move(handler); }
    /// Which names are host callbacks, so that a refused call can say what was wrong.
    void setHostCallbackNames(std::function<bool(const std::string&)> known) {
        m_hostKnown = std::move(known);
    }
    /// Delivers a host callback; empty when done, else what was wrong ("no host callback
    /// named 'X'" or "bad arguments for host callback 'X': 'a b'").
    std::string hostCallbackProblem(const std::string& name, const std::vector<std::string>& args);
    /// Which scene names are the game's own (the monkey checks the running scene); unset: all.
    void setGameScenes(std::function<bool(const std::string&)> known) {
        m_gameScenes = std::move(known);
    }
    bool isGameScene(const std::string& name) const { return !m_gameScenes || m_gameScenes(name); }
    /// The host's exit prompt asks the run to end after the current frame.
    void requestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    /// The current frame's pixels; empty without GL.
    engine::Image screenshot();
    /// Installs the drawing backend (null: draw nothing), counted when frame statistics are on.
    void setRenderer(std::unique_ptr<engine::Renderer> renderer);
    bool hasGl() const { return m_gl != nullptr; }

    engine::RecordingAudio& audio() { return *m_audio; }
    /// Null when no trace was asked for or when it could not be opened.
    Trace* trace() { return m_trace.get(); }
    /// Why the asked-for trace could not be opened; empty otherwise.
    const std::string& traceOpenProblem() const { return m_traceOpenProblem; }
    /// What makes a finished run a failed one, each said in a line: error-level log lines
    /// (a photo that could not be saved, say) and a trace that could not be written.
    std::vector<std::string> runProblems() const;
    void emit(const std::string& kind, const nlohmann::json& fields = {});
    const SessionOptions& options() const { return m_options; }

private:
    struct GlContext;

    SessionOptions m_options;
    std::function<void()> m_createApplication;
    std::unique_ptr<engine::AudioEngine> m_innerAudio;
    engine::RecordingAudio* m_audio = nullptr;
    std::unique_ptr<Trace> m_trace;
    std::unique_ptr<FrameStatsRecorder> m_frameStats;
    std::string m_sceneName;
    std::unique_ptr<GlContext> m_gl;
    HostCallbackHandler m_hostHandler;
    std::function<bool(const std::string&)> m_hostKnown;
    std::function<bool(const std::string&)> m_gameScenes;
    std::function<void()> m_afterLaunch;
    std::function<void(const std::string&)> m_fileHook;
    std::function<void(const std::string&)> m_sceneHook;
    bool m_quitRequested = false;
    int m_logSink = 0;
    std::string m_traceOpenProblem;
    int m_errorLines = 0;
    std::string m_firstError;
    std::uint64_t m_frames = 0;
};

/// The user's data directory for the game: $XDG_DATA_HOME/lumisette when that is absolute,
/// else ~/.local/share/lumisette; empty when neither names one (no HOME).
std::string defaultDataDir();
/// Makes `dir` (and its parents) if missing and returns it absolute; empty with `problem`
/// filled when it names a file or cannot be made or written to.
std::string prepareDataDir(const std::string& dir, std::string& problem);
/// Why `dir` cannot be the game's asset set (missing, not a directory, empty); empty if it can.
std::string assetDirProblem(const std::string& dir);

}  // namespace lumisette
