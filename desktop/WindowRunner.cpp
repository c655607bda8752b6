#include "WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "AssetLookup.h"
#include "DamageCheck.h"
#include "HeadlessRunner.h"
#include "InputRecorder.h"
#include "MouseFingers.h"
#include "Script.h"
#include "ScriptPlayer.h"
#include "Session.h"
#include "WindowPresenter.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/PngCodec.h"
#include "render/Renderer.h"
#include "render/gl/GlRenderer.h"
#include "scene/Director.h"
#include "surface/SdlWindowSurface.h"

namespace lumisette {
namespace {

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

// Three quarters of the 768 x 1024 design, shrunk to fit the screen with room for its bars.
engine::Size defaultWindowSize() {
    engine::Size size{576, 768};
    // Set before video starts, because SDL reads the hint while it sets up X11 video.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return size;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // The 1.0 means the window is never enlarged. A usable area of 1366 x 768 gives a fit of
        // 0.95 from the height, so 576 x 768 becomes 547 x 729.
        const float fit =
            std::min({1.0f, usable.w * 0.95f / size.width, usable.h * 0.95f / size.height});
        size = {std::floor(size.width * fit), std::floor(size.height * fit)};
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return size;
}

void toggleFullscreen(SDL_Window* window) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::logWarning("runner", "fullscreen: %s", SDL_GetError());
    }
}

engine::Size drawableOf(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {float(w), float(h)};
}

/// Turns SDL's mouse and keys into fingers and the back key, and records what it delivers.
/// The mouse reaches the game through the letterbox: in the game's frame pixels, whatever
/// the window's size now.
class WindowInput {
public:
    WindowInput(Session& session, SDL_Window* window, InputRecorder* recorder,
                WindowPresenter& presenter, std::function<void(bool resized)> windowChanged)
        : m_session(session),
          m_window(window),
          m_recorder(recorder),
          m_presenter(presenter),
          m_windowChanged(std::move(windowChanged)),
          m_mouse(
              [this](TouchPhase phase, int finger, Vec2 pixel) { touch(phase, finger, pixel); }) {}

    /// Returns false when the window was closed.
    bool handle(const SDL_Event& event, bool& screenshotWanted) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                windowEvent(event.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A press on a bar touches nothing.
                if (event.button.button == SDL_BUTTON_LEFT) {
                    if (const auto pixel =
                            letterbox().toFrame(toPixels(event.button.x, event.button.y))) {
                        m_mouse.press(*pixel, (SDL_GetModState() & KMOD_CTRL) != 0, frame());
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                m_mouse.move(letterbox().toFrameClamped(toPixels(event.motion.x, event.motion.y)),
                             frame());
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    m_mouse.release(
                        letterbox().toFrameClamped(toPixels(event.button.x, event.button.y)),
                        frame());
                }
                break;
            case SDL_KEYDOWN:
                if (isBack(event.key.keysym.sym) && !event.key.repeat) {
                    m_session.key(engine::KeyCode::Back, true);
                }
                if (event.key.keysym.sym == SDLK_F12) screenshotWanted = true;
                if (!event.key.repeat && isFullscreenKey(event.key.keysym)) {
                    toggleFullscreen(m_window);
                }
                break;
            case SDL_KEYUP:
                // The game acts on the back key's release.
                if (isBack(event.key.keysym.sym)) {
                    m_session.key(engine::KeyCode::Back, false);
                    record("back", {});
                }
                break;
            default:
                break;
        }
        return true;
    }

private:
    static bool isBack(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE; }
    static bool isFullscreenKey(const SDL_Keysym& key) {
        const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
        return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
    }
    const Letterbox& letterbox() const { return m_presenter.letterbox(); }

    void windowEvent(const SDL_WindowEvent& e) {
        // The first focus comes with the window itself: only a return from the background
        // is a foreground.
        if (e.event == SDL_WINDOWEVENT_FOCUS_LOST && !m_inBackground) {
            m_inBackground = true;
            m_session.background();
            record("background", {});
        } else if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED && m_inBackground) {
            m_inBackground = false;
            m_session.foreground();
            record("foreground", {});
        } else if (e.event == SDL_WINDOWEVENT_EXPOSED) {
            m_windowChanged(false);
        } else if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            m_windowChanged(true);
            // The game keeps the frame it launched with; the picture is fitted into the window.
            const engine::Size drawable = drawableOf(m_window);
            if (!drawable.empty()) m_presenter.setLetterbox(Letterbox::fit(frame(), drawable));
        }
    }

    // Window coordinates to drawable pixels (they differ on high-density screens).
    Vec2 toPixels(int x, int y) const {
        // With a 576-wide window and a 1152-wide drawable, x = 100 becomes 200. The max calls keep
        // a zero window size from dividing by zero.
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(m_window, &ww, &wh);
        SDL_GL_GetDrawableSize(m_window, &dw, &dh);
        return {float(x) * float(dw) / float(std::max(ww, 1)),
                float(y) * float(dh) / float(std::max(wh, 1))};
    }

    static engine::Size frame() { return Director::shared().frameSize(); }

    void touch(TouchPhase phase, int finger, Vec2 pixel) {
        const Vec2 design = m_session.touchAtPixel(phase, finger, pixel);
        const char* name = phase == TouchPhase::Began   ? "down"
                           : phase == TouchPhase::Moved ? "move"
                                                        : "up";
        record(name, {double(finger), design.x, design.y});
    }

    void record(const char* name, std::vector<double> numbers) {
        if (!m_recorder) return;
        // Stamped with the runner's clock, which script times use too and which keeps counting
        // while the game is paused.
        m_recorder->write(ScriptCommand{m_session.time(), name, std::move(numbers), {}, 0});
    }

    Session& m_session;
    SDL_Window* m_window;
    InputRecorder* m_recorder;
    WindowPresenter& m_presenter;
    /// Exposed or resized: the window must be shown whole again.
    std::function<void(bool resized)> m_windowChanged;
    MouseFingers m_mouse;
    bool m_inBackground = false;
};

void saveScreenshot(Session& session, int number) {
    const engine::Image image = session.screenshot();
    engine::FileUtils& files = Director::shared().fileUtils();
    const std::string path = files.writablePath() + "screenshot-" + std::to_string(number) + ".png";
    // An empty image, as without GL, is refused before encoding. The error logged below also
    // counts among the session's run problems.
    if (image.empty() || !files.writeFileAtomically(path, engine::encodePng(image, false))) {
        engine::logError("runner", "could not save the screenshot %s", path.c_str());
        return;
    }
    engine::logInfo("runner", "screenshot saved to %s", path.c_str());
}

bool savePng(const engine::Image& image, const std::string& path) {
    return !image.empty() && Director::shared().fileUtils().writeFileAtomically(
                                 path, engine::encodePng(image, false));
}

// The game's icon from an installed tree (beside the asset set), else from this build.
void setWindowIcon(SDL_Window* window) {
    namespace fs = std::filesystem;
    const fs::path installed =
        fs::path(runningExecutable()).parent_path() / LUMISETTE_RELATIVE_ICON;
    std::error_code error;
    const fs::path path = fs::is_regular_file(installed, error) ? installed : LUMISETTE_BUILD_ICON;
    std::string problem;
    const auto bytes = Director::shared().fileUtils().readBytes(path.string());
    auto image = bytes ? engine::decodePngQuietly(*bytes, problem) : std::nullopt;
    if (!image) {
        engine::logDebug("runner", "no window icon at %s %s", path.c_str(), problem.c_str());
        return;
    }
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(image->pixels.data(), image->width, image->height, 32,
                                           image->width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

/// The script's `window_` lines, through SDL's event queue as the real mouse and keys come.
class WindowScript {
public:
    explicit WindowScript(WindowPresenter& presenter) : m_presenter(presenter) {}

    std::string play(const ScriptCommand& c) {
        if (c.name == "window_key") return key(c.words[0]);
        if (c.name == "window_click") {
            for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event event{};
                event.type = type;
                event.button.button = SDL_BUTTON_LEFT;
                event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                event.button.x = int(c.numbers[0]);
                event.button.y = int(c.numbers[1]);
                SDL_PushEvent(&event);
            }
            return {};
        }
        m_shots.push_back(c.words[0]);  // window_screenshot: once the frame is shown
        return {};
    }

    /// After the frame is drawn into the window, before it is swapped.
    std::vector<std::string> takeScreenshots() {
        std::vector<std::string> problems;
        for (const std::string& path : m_shots) {
            if (!savePng(m_presenter.readWindow(), path))
                problems.push_back("could not save the window screenshot " + path);
        }
        m_shots.clear();
        return problems;
    }

private:
    // "F11", "Escape", "alt+Return": SDL's key names, after an optional "alt+".
    static std::string key(std::string name) {
        Uint16 mod = KMOD_NONE;
        if (name.starts_with("alt+")) {
            mod = KMOD_LALT;
            name.erase(0, 4);
        }
        const SDL_Keycode sym = SDL_GetKeyFromName(name.c_str());
        if (sym == SDLK_UNKNOWN) return "no key named '" + name + "'";
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = sym;
            event.key.keysym.mod = mod;
            SDL_PushEvent(&event);
        }
        return {};
    }

    WindowPresenter& m_presenter;
    std::vector<std::string> m_shots;
};

SessionOptions windowSessionOptions(const Options& options, engine::Size framePixels) {
    SessionOptions sessionOptions;
    sessionOptions.seed = options.seed;
    sessionOptions.framePixels = framePixels;
    sessionOptions.assetDir = options.assetDir;
    sessionOptions.dataDir = options.dataDir;
    sessionOptions.settleWritesEachFrame = false;
    sessionOptions.tracePath = options.tracePath;
    sessionOptions.realAudio = true;
    sessionOptions.frameStatsPath = options.frameStatsPath;
    return sessionOptions;
}

/// Where the back buffer keeps its pixels (shown box by box through X's shared memory, or
/// kept by EGL across swaps), what changed is redrawn straight into it; elsewhere into a kept
/// frame texture, copied whole to the window each frame. None with --full-frames.
std::optional<engine::DamageTracking> chooseDamageTracking(const Options& options,
                                                           engine::SdlWindowSurface& surface) {
    if (options.fullFrames) return std::nullopt;
    const bool inPlace = surface.showsOnlyWhatChanged() || surface.keepBackBufferOnSwap();
    const auto mode = inPlace ? engine::DamageTracking::InPlace : engine::DamageTracking::Copied;
    Director::shared().renderer().setDamageTracking(mode, options.showDamage);
    return mode;
}

/// The pixel boxes of the window that the frame changed: letterboxed, the presenter draws all
/// of the window again.
std::vector<engine::PixelBox> changedInWindow(const WindowPresenter& presenter,
                                              const engine::SdlWindowSurface& surface) {
    if (presenter.letterbox().oneToOne()) return Director::shared().renderer().lastFrameChanged();
    const engine::Size drawable = surface.drawableSize();
    return {{0, 0, int(drawable.width), int(drawable.height)}};
}

/// Paces frames to the game's clock, waiting out what the swap did not.
class FramePacer {
public:
    void waitForNext() {
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(Director::shared().animationInterval()));
        m_next += interval;
        const auto now = Clock::now();
        if (m_next > now) {
            std::this_thread::sleep_for(m_next - now);
        } else if (now - m_next > interval * 4) {
            m_next = now;  // after a stall, do not run frames back to back to catch up
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_next = Clock::now();
};

/// After the last frame: a photo taken in it is read back, written whole and told; then every
/// problem the run met is printed. Returns the run's exit status.
int finishWindowRun(Session& session, const DamageCheck& damageCheck, const ScriptPlayer& player,
                    std::vector<std::string> problems) {
    Director::shared().runQueuedTasks();
    Director::shared().fileUtils().finishPendingWrites();
    Director::shared().setRenderer(nullptr);  // GL objects go while the context exists
    if (damageCheck.active())
        std::fprintf(stderr, "lumisette: %s\n", damageCheck.summary().c_str());
    problems.insert(problems.end(), damageCheck.problems().begin(), damageCheck.problems().end());
    problems.insert(problems.end(), player.problems().begin(), player.problems().end());
    const std::vector<std::string> runProblems = session.runProblems();
    problems.insert(problems.end(), runProblems.begin(), runProblems.end());
    for (const auto& problem : problems) std::fprintf(stderr, "lumisette: %s\n", problem.c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int runWindow(const Options& options, const std::function<void()>& createApplication,
              const std::function<void(Session&)>& prepare) {
    ParsedScript script;
    if (!options.scriptPath.empty() && !loadScript(options.scriptPath, script)) return 2;
    std::vector<std::string> hostLines;
    if (!options.hostFile.empty() && !loadHostFile(options.hostFile, hostLines)) return 2;

    const engine::Size size = options.window.value_or(defaultWindowSize());
    auto surface =
        engine::SdlWindowSurface::create("Lumisette", int(size.width), int(size.height), true);
    if (!surface) return kNoWindowExitCode;
    surface->setVSync(true);
    setWindowIcon(surface->window());

    const SessionOptions sessionOptions = windowSessionOptions(options, surface->drawableSize());
    Session session(sessionOptions, createApplication);
    session.setRenderer(engine::createGlRenderer());
    // The default program's shader variants compile now, not at the first scene's draws.
    Director::shared().renderer().warmUp(nullptr);
    const std::optional<engine::DamageTracking> damageMode =
        chooseDamageTracking(options, *surface);
    if (prepare) prepare(session);
    if (!session.launch()) {
        std::fprintf(stderr, "lumisette: the launch failed\n");
        return 1;
    }

    std::vector<std::string> problems = playHostLines(session, hostLines);

    std::unique_ptr<InputRecorder> recorder;
    if (!options.recordPath.empty()) recorder = InputRecorder::open(options.recordPath);
    WindowPresenter presenter;
    presenter.setLetterbox(Letterbox::fit(sessionOptions.framePixels, surface->drawableSize()));
    // A resized back buffer holds nothing drawn: the next frame is drawn whole.
    const auto windowChanged = [&](bool resized) {
        if (!resized) return surface->showAllNext();
        surface->drawableResized();
        if (damageMode)
            Director::shared().renderer().setDamageTracking(*damageMode, options.showDamage);
    };
    WindowInput input(session, surface->window(), recorder.get(), presenter, windowChanged);
    ScriptPlayer player(session, std::move(script.commands));
    WindowScript windowScript(presenter);
    player.setWindowCommands(
        [&windowScript](const ScriptCommand& c) { return windowScript.play(c); });
    if (options.fullscreen) toggleFullscreen(surface->window());

    DamageCheck damageCheck(options.checkDamage);
    FramePacer pacer;
    int screenshots = 0;
    bool running = true;
    while (running) {
        bool screenshotWanted = false;
        for (SDL_Event event; SDL_PollEvent(&event);) {
            running = input.handle(event, screenshotWanted) && running;
        }
        if (!player.runDue()) running = false;
        damageCheck.beforeFrame(Director::shared().renderer(), player.screenshotsDue());
        presenter.beginFrame();
        session.frame();
        if (!damageCheck.afterFrame(Director::shared().renderer(), session.time())) running = false;
        player.takeScreenshots();
        if (screenshotWanted) saveScreenshot(session, ++screenshots);
        // The rasteriser's work for the frame is waited for here, so it counts in the frame.
        session.present([&] {
            presenter.present();
            for (auto& problem : windowScript.takeScreenshots()) problems.push_back(problem);
            surface->swapChanged(changedInWindow(presenter, *surface));
        });
        if (session.quitRequested() && !player.keepsPlaying()) running = false;
        if (options.seconds > 0 && session.time() + 1e-9 >= options.seconds) running = false;
        // The game's clock is the frame interval.
        pacer.waitForNext();
    }
    return finishWindowRun(session, damageCheck, player, std::move(problems));
}

}  // namespace lumisette
