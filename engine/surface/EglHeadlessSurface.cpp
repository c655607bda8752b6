/*
 * Provides an offscreen GLES 2 target through EGL. create first tries Mesa's surfaceless platform,
 * where rendering goes to a framebuffer object of its own, then the default display with a
 * pbuffer. Both attempts run through State::open on the same State, and close undoes whatever a
 * failed attempt had built, so the second starts clean. After that the caller makes the surface
 * current, draws, and calls flush at the end of a frame; waitForEarlierFrames limits how far the
 * GPU lags behind. Displays are shared between surfaces, so a count per display decides when EGL
 * is terminated.
 */
#include "surface/EglHeadlessSurface.h"

#include <memory>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "base/Log.h"
#include "base/NameList.h"
#include "surface/FrameFences.h"
#include "surface/GlDrivers.h"

namespace engine {
namespace {

constexpr const char* kTag = "EglSurface";

/// The display's initialisation is counted: EGL shares one display per platform, and
/// eglTerminate would pull it from under every other surface on it.
int& displayUsers(EGLDisplay display) {
    // The reference returned points into this static table, so the caller's ++ and -- change the
    // shared count. Two surfaces on one display bring it to 2; closing the first leaves 1 and the
    // display stays initialised.
    static EGLDisplay known[4] = {};
    static int users[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (known[i] == display) return users[i];
    }
    // Only a display not found above gets here; it takes over a slot whose count is 0.
    for (int i = 0; i < 4; ++i) {
        if (users[i] == 0) {
            known[i] = display;
            return users[i];
        }
    }
    return users[0];
}

// Each missing piece yields EGL_NO_DISPLAY, which open rejects at once, so create moves on to the
// pbuffer path.
EGLDisplay surfacelessDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!listHasName(clientExtensions, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    // The entry point belongs to an extension, so it is fetched at run time instead of being
    // linked.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

// A null or zero handle means "not created"; close relies on this to release a half-opened state.
// Width and height must be set before open, which sizes the pbuffer or the framebuffer from them.
struct EglHeadlessSurface::State {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;  // the pbuffer, when not surfaceless
    GLuint framebuffer = 0;
    GLuint colorTexture = 0;       // BGRA, where the context has it
    GLuint colorRenderbuffer = 0;  // RGBA otherwise
    int width = 0, height = 0;
    std::unique_ptr<FrameFences> frameEnds;  ///< frames flushed and not yet waited for

    bool open(EGLDisplay candidate, bool surfaceless);
    void close();
    bool makeFramebuffer();
};

// Leaves its context current on success. Every failure after eglInitialize goes through close,
// which gives back the display count and resets the handles but keeps width and height for another
// attempt.
bool EglHeadlessSurface::State::open(EGLDisplay candidate, bool surfaceless) {
    if (candidate == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(candidate, &major, &minor)) return false;
    display = candidate;
    // Counted before the first step that can fail from here on, because close always takes one
    // off.
    ++displayUsers(display);
    // Without this extension a context can't be made current with no surface, which the
    // surfaceless path does below.
    if (surfaceless &&
        !listHasName(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        close();
        return false;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    // The surface type is spelled out as 0 for the surfaceless case because EGL's default asks for
    // window support, which such a display may not offer. Zero depth, stencil and samples state no
    // need for those buffers, and EGL then prefers the smallest depth and stencil sizes.
    const EGLint configAttributes[] = {EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       0,
                                       EGL_STENCIL_SIZE,
                                       0,
                                       EGL_SAMPLE_BUFFERS,
                                       0,
                                       EGL_SAMPLES,
                                       0,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       surfaceless ? 0 : EGL_PBUFFER_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, so the count is checked as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        logDebug(kTag, "no RGBA8 configuration");
        close();
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        close();
        return false;
    }
    if (!surfaceless) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) {
            close();
            return false;
        }
    }
    // In the surfaceless case surface is still EGL_NO_SURFACE here, for both drawing and reading.
    if (!eglMakeCurrent(display, surface, surface, context)) {
        close();
        return false;
    }
    // Has to follow eglMakeCurrent, since GL calls need a current context. The pbuffer path skips
    // it and draws to framebuffer 0, the pbuffer itself.
    if (surfaceless && !makeFramebuffer()) {
        close();
        return false;
    }
    keepGlDriversLoaded();
    frameEnds = std::make_unique<FrameFences>();
    logDebug(kTag, "EGL %d.%d, %s, %s", major, minor,
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
             surfaceless ? (colorTexture ? "surfaceless, BGRA frame" : "surfaceless, RGBA frame")
                         : "pbuffer");
    return true;
}

// Tries a BGRA texture first and falls back to an RGBA renderbuffer. On failure it leaves its
// objects in place for close to delete.
bool EglHeadlessSurface::State::makeFramebuffer() {
    // A colour buffer alone: with any depth or stencil buffer attached, or an RGBA one,
    // llvmpipe never takes its rectangle and 8-bit paths for sprites.
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (listHasName(extensions, "GL_EXT_texture_format_BGRA8888")) {
        glGenTextures(1, &colorTexture);
        glBindTexture(GL_TEXTURE_2D, colorTexture);
        // The texture has one level only; GL's default minifying filter expects mipmaps and would
        // leave it incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                     nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture,
                               0);
        // A driver may list the format and still refuse to render to it. The texture is then
        // detached and colorTexture zeroed, which is what sends control into the renderbuffer
        // branch below.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            logDebug(kTag, "a BGRA frame is not complete; the frame is RGBA");
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            glDeleteTextures(1, &colorTexture);
            colorTexture = 0;
        }
    }
    if (!colorTexture) {
        glGenRenderbuffers(1, &colorRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colorRenderbuffer);
    }
    // Checks whichever attachment was chosen; for the renderbuffer this is the first check.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logDebug(kTag, "the frame's framebuffer object is not complete");
        return false;
    }
    glViewport(0, 0, width, height);
    return true;
}

// Does nothing when no display is held, so a second call is harmless. The order matters: GL
// objects go first while their context is current, then the context is unbound, then the surface
// and context are destroyed, and the display comes last.
void EglHeadlessSurface::State::close() {
    if (display == EGL_NO_DISPLAY) return;
    // The deletions below act on the current context, so with another surface's context current
    // they would hit that one's objects.
    if (context != EGL_NO_CONTEXT && eglGetCurrentContext() != context) {
        eglMakeCurrent(display, surface, surface, context);
    }
    // Dropped ahead of the context that was current when it was made.
    frameEnds.reset();
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colorTexture) glDeleteTextures(1, &colorTexture);
    if (colorRenderbuffer) glDeleteRenderbuffers(1, &colorRenderbuffer);
    framebuffer = colorTexture = colorRenderbuffer = 0;
    // EGL puts off destroying a surface or context that is still current, so both are unbound
    // first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    surface = EGL_NO_SURFACE;
    context = EGL_NO_CONTEXT;
    // Only the last user of a display terminates it.
    if (--displayUsers(display) == 0) eglTerminate(display);
    eglReleaseThread();
    display = EGL_NO_DISPLAY;
}

std::unique_ptr<EglHeadlessSurface> EglHeadlessSurface::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError(kTag, "no surface of %dx%d pixels", width, height);
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->width = width;
    state->height = height;
    // The second open runs only if the first fails. The pbuffer attempt finds the handles reset by
    // close and the same width and height.
    if (!state->open(surfacelessDisplay(), true) &&
        !state->open(eglGetDisplay(EGL_DEFAULT_DISPLAY), false)) {
        logError(kTag, "no EGL display with a GLES 2 context (error 0x%x)", eglGetError());
        return nullptr;
    }
    return std::unique_ptr<EglHeadlessSurface>(new EglHeadlessSurface(std::move(state)));
}

EglHeadlessSurface::EglHeadlessSurface(std::unique_ptr<State> state) : m_state(std::move(state)) {}

EglHeadlessSurface::~EglHeadlessSurface() {
    m_state->close();
}

// Binding and viewport are context state that drawing code may have changed, so both are set
// again. For a pbuffer the framebuffer is 0, the default one.
bool EglHeadlessSurface::makeCurrent() {
    State& s = *m_state;
    if (!eglMakeCurrent(s.display, s.surface, s.surface, s.context)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glViewport(0, 0, s.width, s.height);
    return true;
}

// The frame's end is marked before glFlush, so the flush comes after both the drawing and the
// mark.
void EglHeadlessSurface::flush() {
    m_state->frameEnds->markFrameEnd();
    glFlush();
}

// With fences the latest marked frame may still be running on return. Without them glFinish waits
// for everything, that frame included.
void EglHeadlessSurface::waitForEarlierFrames() {
    FrameFences& fences = *m_state->frameEnds;
    if (!fences.available()) {
        glFinish();
        return;
    }
    fences.waitForAllButLast();
}

int EglHeadlessSurface::framesInFlight() const {
    return m_state->frameEnds->unfinished();
}

Size EglHeadlessSurface::pixelSize() const {
    return {float(m_state->width), float(m_state->height)};
}

// open creates a pbuffer only on the fallback path, so a missing surface identifies the
// framebuffer-object path.
bool EglHeadlessSurface::isSurfaceless() const {
    return m_state->surface == EGL_NO_SURFACE;
}

}  // namespace engine
