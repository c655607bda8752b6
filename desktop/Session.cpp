/*
 * Hosts one run of the game: it sets up the shared Director with files, settings, audio and a
 * renderer, starts the application and moves it on by a fixed time per frame. The constructor
 * comes first, then launch(), then input and frame() in turn. Observers installed on the way
 * report what the game does to emit(), which writes it to the trace. Because the Director is
 * shared by the whole process and the constructor resets it, only one Session can be in use at a
 * time.
 */
#include "Session.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "PlatformBackends.h"
#include "audio/SilentAudio.h"
#include "base/Log.h"
#include "base/Random.h"
#include "io/FileUtils.h"
#include "io/SettingsStore.h"
#include "render/NullRenderer.h"
#include "render/Renderer.h"
#include "render/TextureLoader.h"
#include "render/gl/GlRenderer.h"
#include "scene/Application.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace lumisette {

using engine::Director;

// m_gl is set only when an offscreen context could be made; frame() takes a null m_gl to mean
// there is nothing to flush or wait for.
struct Session::GlContext {
    std::unique_ptr<OffscreenGl> surface;
};

// XDG_DATA_HOME=/srv/d gives /srv/d/lumisette; a relative value such as "d" falls through to HOME.
// An empty HOME counts as unset, and with neither the result is empty.
std::string defaultDataDir() {
    namespace fs = std::filesystem;
    // The XDG rules: a relative path in the variable is invalid and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return (fs::path(xdg) / "lumisette").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "lumisette").string();
    }
    // Never a shared folder such as /tmp: anyone could have made "lumisette" there first.
    return {};
}

std::string prepareDataDir(const std::string& dir, std::string& problem) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Made absolute so that a later change of the working directory does not move the data; "."
    // and ".." parts are folded away.
    const fs::path path = fs::absolute(dir, error).lexically_normal();
    if (!error) fs::create_directories(path, error);
    // The problem text is set only on failure, together with an empty result. The system's reason
    // is added when there is one; a path that merely turns out not to be a directory has none.
    if (error || !fs::is_directory(path)) {
        problem = "--data " + dir + ": not a directory, and none can be made there" +
                  (error ? " (" + error.message() + ")" : std::string());
        return {};
    }
    // Creating a file in a directory takes search permission as well as write permission, hence
    // both flags.
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        problem = "--data " + dir + ": the directory cannot be written to";
        return {};
    }
    return path.string();
}

std::string assetDirProblem(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The status follows symbolic links, so a link to a directory is accepted.
    const fs::file_status status = fs::status(dir, error);
    if (!fs::exists(status)) return "--assets " + dir + ": no such directory";
    if (!fs::is_directory(status)) return "--assets " + dir + ": not a directory";
    // A default-made iterator is the end, so comparing a fresh one with it tells an empty
    // directory without listing it all.
    if (fs::directory_iterator(dir, error) == fs::directory_iterator()) {
        return "--assets " + dir + ": the directory is empty (no pictures, sounds or particles)";
    }
    return {};
}

// The application is not made here: `createApplication` is kept for launch(), when all that the
// game may ask the Director for is in place.
Session::Session(SessionOptions options, std::function<void()> createApplication)
    : m_options(std::move(options)), m_createApplication(std::move(createApplication)) {
    Director& director = Director::shared();
    director.reset();
    // Seeded before the application exists, so its first draws already follow from the chosen
    // seed.
    engine::Random::shared().seed(m_options.seed);

    // Counted from the start, so the outputs' own failures to open count too.
    m_logSink = engine::addLogSink(
        [this](engine::LogPriority priority, std::string_view tag, std::string_view text) {
            const char* level = priority == engine::LogPriority::Debug     ? "debug"
                                : priority == engine::LogPriority::Info    ? "info"
                                : priority == engine::LogPriority::Warning ? "warning"
                                                                           : "error";
            // The counter goes up only for errors, because the && stops early for other levels;
            // the first error's text is kept for runProblems().
            if (priority == engine::LogPriority::Error && m_errorLines++ == 0) {
                m_firstError = std::string(tag) + ": " + std::string(text);
            }
            // Until m_trace is set below, emit() drops the line, though an error has been counted
            // by then.
            emit("log", {{"tag", std::string(tag)}, {"text", std::string(text)}, {"level", level}});
        });
    // Lines handed to a callback take precedence; with both set, tracePath is not opened.
    if (m_options.traceLines) {
        m_trace = Trace::toLines(m_options.traceLines);
    } else if (!m_options.tracePath.empty()) {
        m_trace = Trace::open(m_options.tracePath, &m_traceOpenProblem);
    }
    // Has to be open before setRenderer() is called below, which wraps the renderer only if the
    // recorder exists.
    if (!m_options.frameStatsPath.empty()) {
        m_frameStats = FrameStatsRecorder::open(m_options.frameStatsPath);
    }

    engine::FileUtils& files = director.fileUtils();
    files.setSearchPaths({m_options.assetDir});
    // Stored back into the options, so they hold the folder really used. It can still be empty
    // when defaultDataDir() finds none.
    if (m_options.dataDir.empty()) m_options.dataDir = defaultDataDir();
    files.setWritablePath(m_options.dataDir);
    files.setWriteObserver([this](const std::string& path) {
        emit("file", {{"path", path}});
        if (m_fileHook) m_fileHook(path);
    });

    // Needs the writable path set above, and relies on it ending in a separator since the file
    // name is simply appended.
    auto settings =
        std::make_unique<engine::SettingsStore>(files.writablePath() + "settings.plist");
    settings->setWriteObserver([this](const std::string& key, const std::string& value) {
        emit("setting", {{"key", key}, {"value", value}});
    });
    settings->setFileObserver([this](const std::string& path) {
        emit("file", {{"path", path}});
        if (m_fileHook) m_fileHook(path);
    });
    director.setSettings(std::move(settings));

    if (m_options.realAudio) {
        m_innerAudio = createRealAudio(files);
    } else {
        m_innerAudio = std::make_unique<engine::SilentAudio>();
    }
    // The recorder passes calls on through a plain pointer: the Session keeps the inner engine
    // while the recorder goes to the Director. The inner one must outlive it, so the destructor
    // takes the recorder away first.
    auto audio = std::make_unique<engine::RecordingAudio>(m_innerAudio.get());
    m_audio = audio.get();
    m_audio->setObserver([this](const engine::AudioRecord& r) {
        using Kind = engine::AudioRecord::Kind;
        // Each event carries only the fields that mean something for its kind, for example no file
        // name for a stop, which goes by id.
        switch (r.kind) {
            case Kind::PlayEffect:
                return emit("effect", {{"file", r.file}, {"loop", r.loop}, {"id", r.id}});
            case Kind::StopEffect:
                return emit("stop_effect", {{"id", r.id}});
            case Kind::PauseEffect:
                return emit("pause_effect", {{"id", r.id}});
            case Kind::ResumeEffect:
                return emit("resume_effect", {{"id", r.id}});
            case Kind::StopAllEffects:
                return emit("stop_all_effects");
            case Kind::PauseAllEffects:
                return emit("pause_all_effects");
            case Kind::ResumeAllEffects:
                return emit("resume_all_effects");
            case Kind::PreloadEffect:
                return emit("preload_effect", {{"file", r.file}});
            case Kind::Volume:
                return emit("volume",
                            {{"channel", engine::toString(r.channel)}, {"value", r.value}});
            case Kind::PlayMusic:
                return emit("music", {{"file", r.file}, {"loop", r.loop}});
            case Kind::StopMusic:
                return emit("stop_music");
            case Kind::PauseMusic:
                return emit("pause_music");
            case Kind::ResumeMusic:
                return emit("resume_music");
        }
    });
    director.setAudio(std::move(audio));

    if (m_options.gl) {
        // The context comes before the renderer, which needs one to make its GL objects in.
        auto surface = createOffscreenGl(m_options.framePixels);
        if (surface) {
            m_gl = std::make_unique<GlContext>();
            m_gl->surface = std::move(surface);
            setRenderer(engine::createGlRenderer());
            // The default program's shader variants compile now, not at the first draws.
            director.renderer().warmUp(nullptr);
            if (m_options.drawDamageOnly) {
                director.renderer().setDamageTracking(engine::DamageTracking::InPlace,
                                                      m_options.showDamage);
            }
        } else {
            engine::logError("runner", "no GL drawing available here; drawing nothing");
        }
    }
    // Without GL the Director still gets a renderer, one that draws nothing, so the calls made on
    // it elsewhere need no null test.
    if (!m_gl) setRenderer(nullptr);
    director.createView("Lumisette", m_options.framePixels);
    director.setSceneObserver([this](engine::Scene& scene) {
        // The name is kept as well as traced: frame() labels its statistics with it.
        m_sceneName = scene.displayName();
        emit("scene", {{"name", m_sceneName}});
        if (m_sceneHook) m_sceneHook(m_sceneName);
    });
}

Session::~Session() {
    Director& director = Director::shared();
    // First of all, while the trace and the observers are still there to take in what the last
    // writes report.
    director.fileUtils().waitForPendingWrites();
    director.reset();
    // GL objects go while their context still exists.
    director.setRenderer(nullptr);
    // The recorder goes now because m_innerAudio, which it points to, is destroyed with the
    // members after this body.
    director.setAudio(nullptr);
    director.setSettings(nullptr);
    director.fileUtils().setWriteObserver(nullptr);
    // Deleting null does nothing, so a session that made no application ends the same way.
    delete engine::Application::instance();
    // Last, so that errors logged while closing down still reach the sink; it captures `this` and
    // must not outlive the Session.
    engine::removeLogSink(m_logSink);
}

std::vector<std::string> Session::runProblems() const {
    std::vector<std::string> problems;
    if (m_trace && !m_trace->writeProblem().empty()) {
        problems.push_back("the trace " + m_options.tracePath +
                           " could not be written whole: " + m_trace->writeProblem());
    }
    if (m_errorLines > 0) {
        problems.push_back("the run logged " + std::to_string(m_errorLines) + " error" +
                           (m_errorLines == 1 ? "" : "s") + "; the first: " + m_firstError);
    }
    return problems;
}

// False when there is no application or it declines to start; the after-launch hook and the
// uploads are then skipped. The context attributes are set before the game's own launch code runs.
bool Session::launch() {
    if (m_createApplication) m_createApplication();
    engine::Application* app = engine::Application::instance();
    if (!app) {
        engine::logError("runner", "the game created no application object");
        return false;
    }
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) return false;
    if (m_afterLaunch) m_afterLaunch();
    // The first scene's pictures (and those it asked for ahead) are decoded and uploaded in
    // the start-up, where waiting costs no frame.
    Director& director = Director::shared();
    director.textureLoader().uploadAll(director.renderer());
    return true;
}

void Session::frame(bool draw) {
    if (m_frameStats) m_frameStats->beginFrame();
    // The clock steps first: what the frame's update makes happens at the time it reached.
    ++m_frames;
    Director::shared().mainLoop(static_cast<float>(kFrameSeconds), draw);
    if (m_gl) m_gl->surface->flush();
    // The frame's statistics close before the wait below, which is timed apart as presenting.
    if (m_frameStats) m_frameStats->endFrame(time(), m_sceneName);
    // Timed as a window's swap is: the wait for the driver's drawing counts in the frame.
    if (m_gl) present([this] { m_gl->surface->waitForEarlierFrames(); });
    // Keeps a write begun in this frame from running on into the next one.
    if (m_options.settleWritesEachFrame) Director::shared().fileUtils().waitForPendingWrites();
}

// `show` runs whether or not statistics are kept; only the timing around it depends on them.
void Session::present(const std::function<void()>& show) {
    if (m_frameStats) m_frameStats->beginPresent();
    show();
    if (m_frameStats) m_frameStats->endPresent();
}

void Session::setRenderer(std::unique_ptr<engine::Renderer> renderer) {
    const bool uploads = renderer != nullptr;
    if (!renderer) renderer = std::make_unique<engine::NullRenderer>();
    if (m_frameStats) renderer = m_frameStats->wrap(std::move(renderer), uploads);
    Director::shared().setRenderer(std::move(renderer));
}

double Session::gameTime() const {
    return Director::shared().gameTime();
}

void Session::touch(engine::TouchPhase phase, int finger, engine::Vec2 design) {
    // Converted to pixels so that a script's touch takes the same way through the Director as one
    // given in pixels.
    touchAtPixel(phase, finger, Director::shared().designToPixel(design));
}

// Returns the design point the Director made of the pixel.
engine::Vec2 Session::touchAtPixel(engine::TouchPhase phase, int finger, engine::Vec2 pixel) {
    if (m_frameStats) m_frameStats->beginInput();
    const engine::Vec2 design = Director::shared().handleTouch(phase, finger, pixel);
    if (m_frameStats) m_frameStats->endInput();
    return design;
}

void Session::key(engine::KeyCode key, bool pressed) {
    if (m_frameStats) m_frameStats->beginInput();
    Director::shared().handleKey(key, pressed);
    if (m_frameStats) m_frameStats->endInput();
}

void Session::backKey() {
    key(engine::KeyCode::Back, true);
    key(engine::KeyCode::Back, false);
}

void Session::background() {
    // Does nothing before launch() has made an application.
    if (auto* app = engine::Application::instance()) app->applicationDidEnterBackground();
}

void Session::foreground() {
    if (auto* app = engine::Application::instance()) app->applicationWillEnterForeground();
}

bool Session::hostCallback(const std::string& name, const std::vector<std::string>& args) {
    return m_hostHandler && m_hostHandler(name, args);
}

std::string Session::hostCallbackProblem(const std::string& name,
                                         const std::vector<std::string>& args) {
    // This really runs the callback; the reason is looked for only after it has failed. A known
    // name means its arguments were refused: "a" and "b" are shown as 'a b'.
    if (hostCallback(name, args)) return {};
    if (!m_hostKnown || !m_hostKnown(name)) return "no host callback named '" + name + "'";
    std::string words;
    for (const std::string& arg : args) words += (words.empty() ? "" : " ") + arg;
    return "bad arguments for host callback '" + name + "': '" + words + "'";
}

engine::Image Session::screenshot() {
    return Director::shared().renderer().readFrame();
}

// Without a trace this does nothing, so observers call it unconditionally. Events are stamped with
// the session's time, not the wall clock.
void Session::emit(const std::string& kind, const nlohmann::json& fields) {
    if (m_trace) m_trace->emit(time(), kind, fields);
}

}  // namespace lumisette
