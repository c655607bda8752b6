#include "WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "HeadlessRunner.h"
#include "InputRecorder.h"
#include "MouseFingers.h"
#include "Script.h"
#include "ScriptPlayer.h"
#include "Session.h"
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
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return size;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        const float fit =
            std::min({1.0f, usable.w * 0.95f / size.width, usable.h * 0.95f / size.height});
        size = {std::floor(size.width * fit), std::floor(size.height * fit)};
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return size;
}

/// Turns SDL's mouse and keys into fingers and the back key, and records what it delivers.
class WindowInput {
public:
    WindowInput(Session& session, SDL_Window* window, InputRecorder* recorder)
        : m_session(session),
          m_window(window),
          m_recorder(recorder),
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
                if (event.button.button == SDL_BUTTON_LEFT) {
                    m_mouse.press(toPixels(event.button.x, event.button.y),
                                  (SDL_GetModState() & KMOD_CTRL) != 0, frame());
                }
                break;
            case SDL_MOUSEMOTION:
                m_mouse.move(toPixels(event.motion.x, event.motion.y), frame());
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    m_mouse.release(toPixels(event.button.x, event.button.y), frame());
                }
                break;
            case SDL_KEYDOWN:
                if (isBack(event.key.keysym.sym) && !event.key.repeat) {
                    m_session.key(engine::KeyCode::Back, true);
                }
                if (event.key.keysym.sym == SDLK_F12) screenshotWanted = true;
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
        } else if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(m_window, &w, &h);
            if (w > 0 && h > 0) Director::shared().setFrameSize({float(w), float(h)});
        }
    }

    // Window coordinates to drawable pixels (they differ on high-density screens).
    Vec2 toPixels(int x, int y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(m_window, &ww, &wh);
        SDL_GL_GetDrawableSize(m_window, &dw, &dh);
        return {float(x) * float(dw) / float(std::max(ww, 1)),
                float(y) * float(dh) / float(std::max(wh, 1))};
    }

    static engine::Size frame() { return Director::shared().frameSize(); }

    void touch(TouchPhase phase, int finger, Vec2 pixel) {
        m_session.touchAtPixel(phase, finger, pixel);
        const Vec2 design = Director::shared().pixelToDesign(pixel);
        const char* name = phase == TouchPhase::Began   ? "down"
                           : phase == TouchPhase::Moved ? "move"
                                                        : "up";
        record(name, {double(finger), design.x, design.y});
    }

    void record(const char* name, std::vector<double> numbers) {
        if (!m_recorder) return;
        m_recorder->write(ScriptCommand{m_session.time(), name, std::move(numbers), {}, 0});
    }

    Session& m_session;
    SDL_Window* m_window;
    InputRecorder* m_recorder;
    MouseFingers m_mouse;
    bool m_inBackground = false;
};

void saveScreenshot(Session& session, int number) {
    const engine::Image image = session.screenshot();
    engine::FileUtils& files = Director::shared().fileUtils();
    const std::string path = files.writablePath() + "screenshot-" + std::to_string(number) + ".png";
    if (image.empty() || !files.writeFileAtomically(path, engine::encodePng(image, false))) {
        engine::logError("runner", "could not save the screenshot %s", path.c_str());
        return;
    }
    engine::logInfo("runner", "screenshot saved to %s", path.c_str());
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

    SessionOptions sessionOptions;
    sessionOptions.seed = options.seed;
    sessionOptions.framePixels = surface->drawableSize();
    sessionOptions.assetDir = options.assetDir;
    sessionOptions.dataDir = options.dataDir;
    sessionOptions.settleWritesEachFrame = false;
    sessionOptions.tracePath = options.tracePath;
    sessionOptions.realAudio = true;
    sessionOptions.frameStatsPath = options.frameStatsPath;
    Session session(sessionOptions, createApplication);
    session.setRenderer(engine::createGlRenderer());
    // The default program's shader variants compile now, not at the first scene's draws.
    Director::shared().renderer().warmUp(nullptr);
    if (prepare) prepare(session);
    if (!session.launch()) {
        std::fprintf(stderr, "lumisette: the launch failed\n");
        return 1;
    }

    std::vector<std::string> problems = playHostLines(session, hostLines);

    std::unique_ptr<InputRecorder> recorder;
    if (!options.recordPath.empty()) recorder = InputRecorder::open(options.recordPath);
    WindowInput input(session, surface->window(), recorder.get());
    ScriptPlayer player(session, std::move(script.commands));

    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    int screenshots = 0;
    bool running = true;
    while (running) {
        bool screenshotWanted = false;
        for (SDL_Event event; SDL_PollEvent(&event);) {
            running = input.handle(event, screenshotWanted) && running;
        }
        if (!player.runDue()) running = false;
        session.frame();
        player.takeScreenshots();
        if (screenshotWanted) saveScreenshot(session, ++screenshots);
        // The rasteriser's work for the frame is waited for here, so it counts in the frame.
        session.present([&] { surface->swap(); });
        if (session.quitRequested() && !player.keepsPlaying()) running = false;
        if (options.seconds > 0 && session.time() + 1e-9 >= options.seconds) running = false;

        // The game's clock is the frame interval; wait out what the swap did not.
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(Director::shared().animationInterval()));
        nextFrame += interval;
        const auto now = Clock::now();
        if (nextFrame > now) {
            std::this_thread::sleep_for(nextFrame - now);
        } else if (now - nextFrame > interval * 4) {
            nextFrame = now;  // after a stall, do not run frames back to back to catch up
        }
    }
    // A photo taken in the last frame is read back, written whole and told before quitting.
    Director::shared().runQueuedTasks();
    Director::shared().fileUtils().finishPendingWrites();
    Director::shared().setRenderer(nullptr);  // GL objects go while the context exists
    problems.insert(problems.end(), player.problems().begin(), player.problems().end());
    const std::vector<std::string> runProblems = session.runProblems();
    problems.insert(problems.end(), runProblems.begin(), runProblems.end());
    for (const auto& problem : problems) std::fprintf(stderr, "lumisette: %s\n", problem.c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace lumisette
