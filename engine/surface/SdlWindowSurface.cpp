#include "surface/SdlWindowSurface.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL.h>

#include <string>

#include "base/Log.h"
#include "surface/FrameFences.h"
#include "surface/GlDrivers.h"
#include "surface/X11ShmPresenter.h"

namespace engine {
namespace {
constexpr const char* kTag = "SdlWindow";
}

std::unique_ptr<SdlWindowSurface> SdlWindowSurface::create(const std::string& title, int width,
                                                           int height, bool resizable) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError(kTag, "no display for a window: %s", SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a window no one can see
    // is not a window (unless asked for by name).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        logError(kTag, "no display for a window: only SDL's %s driver started", driver.c_str());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // No depth or stencil buffer: the renderer tests neither, and llvmpipe takes its
    // rectangle and 8-bit paths for sprites only into a colour buffer alone.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        logError(kTag, "no window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        logError(kTag, "no GLES 2 context: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    keepGlDriversLoaded();
    GLint depth = 0, stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    logDebug(kTag, "%s, depth bits %d, stencil bits %d",
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)), depth, stencil);
    if (depth != 0 || stencil != 0) {
        logInfo(kTag, "the window has a depth or stencil buffer: sprites take slower paths");
    }
    return std::unique_ptr<SdlWindowSurface>(new SdlWindowSurface(window, context));
}

SdlWindowSurface::SdlWindowSurface(SDL_Window* window, void* context)
    : m_window(window),
      m_context(context),
      m_frameEnds(std::make_unique<FrameFences>()),
      m_shm(X11ShmPresenter::create(window)) {}

SdlWindowSurface::~SdlWindowSurface() {
    m_shm.reset();
    m_frameEnds.reset();
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowSurface::makeCurrent() {
    return SDL_GL_MakeCurrent(m_window, m_context) == 0;
}

void SdlWindowSurface::swap() {
    SDL_GL_SwapWindow(m_window);
    // The swap normally waits for llvmpipe to draw the frame, but in some processes under Xvfb
    // it returns at once for every frame, and the frames queue up as they would headless.
    m_frameEnds->markFrameEnd();
    // The fence just marked is the last one, so this waits for the frames before it and not for
    // the one just swapped.
    m_frameEnds->waitForAllButLast();
}

void SdlWindowSurface::swapChanged(std::span<const PixelBox> changed) {
    if (!m_shm) {
        swap();
        return;
    }
    const Size size = drawableSize();
    const PixelBox whole{0, 0, int(size.width), int(size.height)};
    m_shm->show(m_showAll ? std::span<const PixelBox>(&whole, 1) : changed, whole.width,
                whole.height);
    m_showAll = false;
    // With nothing read back (nothing changed) drawing into canvases could still queue up.
    m_frameEnds->markFrameEnd();
    m_frameEnds->waitForAllButLast();
}

void SdlWindowSurface::drawableResized() {
    m_showAll = true;
    // Only a swap has Mesa's EGL look at the window's size again; this one shows the frame
    // shown already.
    if (m_shm) SDL_GL_SwapWindow(m_window);
}

Image SdlWindowSurface::readShown() const {
    return m_shm ? m_shm->readShown() : Image{};
}

int SdlWindowSurface::framesInFlight() const {
    // Without fence support nothing is marked, and this is 0.
    return m_frameEnds->unfinished();
}

Size SdlWindowSurface::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {float(w), float(h)};
}

void SdlWindowSurface::setVSync(bool on) {
    // The swap interval applies to the current context, so this one must be current.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

bool SdlWindowSurface::keepBackBufferOnSwap() {
    if (!makeCurrent()) return false;
    // SDL2 does not hand out its EGL surface; the current one is the window's.
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) {
        logDebug(kTag, "not an EGL window: its back buffer is not kept");
        return false;
    }
    EGLint configId = 0, count = 0, surfaceType = 0;
    EGLConfig config = nullptr;
    eglQuerySurface(display, surface, EGL_CONFIG_ID, &configId);
    const EGLint byId[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    const bool preservable = eglChooseConfig(display, byId, &config, 1, &count) && count == 1 &&
                             eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &surfaceType) &&
                             (surfaceType & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) != 0;
    EGLint behaviour = 0;
    const bool kept = preservable &&
                      eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) &&
                      eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
                      behaviour == EGL_BUFFER_PRESERVED;
    logDebug(kTag, kept ? "the back buffer is kept across swaps"
                        : "the back buffer cannot be kept across swaps");
    return kept;
}

}  // namespace engine
