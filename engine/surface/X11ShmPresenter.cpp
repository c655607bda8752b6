/*
 * Copies boxes of the GL back buffer into an X11 window through a shared-memory image as large as
 * the drawable. Creation turns down windows, renderers and visuals that do not suit this, then
 * makes the first image. Each `show` reads boxes back, flips their rows into the image, asks the
 * server to copy them and waits for it. The display and window are borrowed from SDL; the graphics
 * context, image and segment are owned here.
 */
#include "surface/X11ShmPresenter.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "base/NameList.h"

namespace engine {
namespace {
constexpr const char* kTag = "X11Shm";
}

// The name may stand anywhere in the string, as drivers add details around it. Case matters, and
// an empty string gives false.
bool drawsOnTheCpu(std::string_view renderer) {
    for (const std::string_view software :
         {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (renderer.find(software) != std::string_view::npos) return true;
    }
    return false;
}

// Between calls `image` is non-null only while the segment is attached, so the other methods test
// `image` alone.
struct X11ShmPresenter::State {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    // The XImage keeps a pointer to this struct, so the State must not move while an image exists;
    // it lives on the heap behind a unique_ptr.
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    std::vector<std::uint8_t> rows;  // one box read back, bottom row first

    bool makeImage(int width, int height);
    void dropImage();
};

// The old image goes first, so after a failure there is none and the next `show` tries again.
bool X11ShmPresenter::State::makeImage(int width, int height) {
    dropImage();
    image = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, nullptr, &segment,
                            unsigned(width), unsigned(height));
    if (!image) return false;
    // Xlib chooses `bytes_per_line`, padding included, so the size comes from the image and not
    // from the width.
    segment.shmid =
        shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (segment.shmid < 0) {
        XDestroyImage(image);
        image = nullptr;
        return false;
    }
    // shmat reports failure as -1, not null, hence the comparisons below.
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    const bool attached =
        image->data != reinterpret_cast<char*>(-1) && XShmAttach(display, &segment);
    // XShmAttach only queues a request. The server must have handled it before the segment's id is
    // removed.
    XSync(display, False);
    // Removed once both sides hold it: the segment goes with the last of them.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (image->data != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
        // The pixels belong to the segment, not the heap; clearing the pointer leaves
        // XDestroyImage nothing of them to free.
        image->data = nullptr;
        XDestroyImage(image);
        image = nullptr;
        return false;
    }
    return true;
}

// The server detaches first, and the sync waits for that and for earlier copies, before this side
// unmaps the memory. As the id is already marked for removal, the last detach frees the segment.
void X11ShmPresenter::State::dropImage() {
    if (!image) return;
    XShmDetach(display, &segment);
    XSync(display, False);
    shmdt(segment.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    image = nullptr;
}

std::unique_ptr<X11ShmPresenter> X11ShmPresenter::create(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to know which struct layout the caller was built with, so it must be
    // set before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto state = std::make_unique<State>();
    state->display = info.info.x11.display;
    state->window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(state->display, state->window, &attributes)) return nullptr;
    state->visual = attributes.visual;
    state->depth = attributes.depth;
    // Only a rasteriser on the CPU: a GPU's swap is cheap, and reading its frame back each
    // frame would stall it.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // GL gives a null renderer string when no context is current; that counts as not drawn on the
    // CPU, so no presenter is made.
    if (!drawsOnTheCpu(renderer ? renderer : "")) {
        logDebug(kTag, "%s draws on a GPU: frames are swapped", renderer ? renderer : "GL");
        return nullptr;
    }
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // With these masks and the low byte first, a pixel lies in memory as B, G, R, X. GL_BGRA_EXT
    // reads back the same order, so rows are copied without converting pixels.
    const bool bgrx = state->visual->red_mask == 0xff0000 && state->visual->green_mask == 0xff00 &&
                      state->visual->blue_mask == 0xff &&
                      ImageByteOrder(state->display) == LSBFirst;
    if (!XShmQueryExtension(state->display) || !bgrx ||
        !listHasName(extensions, "GL_EXT_read_format_bgra")) {
        logDebug(kTag, "no shared-memory presentation (MIT-SHM, a BGRX visual, BGRA read-back)");
        return nullptr;
    }
    state->gc = XCreateGC(state->display, state->window, 0, nullptr);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    if (!state->makeImage(w, h)) {
        // State has no destructor of its own, and the presenter that would free the GC does not
        // exist yet.
        XFreeGC(state->display, state->gc);
        logDebug(kTag, "no shared-memory image of %dx%d", w, h);
        return nullptr;
    }
    logDebug(kTag, "frames shown through shared memory, only what changed");
    return std::unique_ptr<X11ShmPresenter>(new X11ShmPresenter(std::move(state)));
}

X11ShmPresenter::X11ShmPresenter(std::unique_ptr<State> state) : m_state(std::move(state)) {}

// Both steps still use SDL's display connection, so the presenter must go before SDL closes it.
X11ShmPresenter::~X11ShmPresenter() {
    m_state->dropImage();
    XFreeGC(m_state->display, m_state->gc);
}

void X11ShmPresenter::show(std::span<const PixelBox> boxes, int width, int height) {
    State& s = *m_state;
    // Declared outside the `if` because `boxes` may be pointed at it, and a span does not keep its
    // elements alive.
    const PixelBox whole{0, 0, width, height};
    // Also taken when an earlier `makeImage` failed. If it fails again, this frame is not shown.
    if (!s.image || s.image->width != width || s.image->height != height) {
        if (!s.makeImage(width, height)) return;
        boxes = {&whole, 1};
    }
    // The caller may have an offscreen framebuffer bound: the back buffer is 0, and the old
    // binding is put back at the end.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const std::size_t stride = std::size_t(s.image->bytes_per_line);
    for (const PixelBox& b : boxes) {
        // Reading outside the framebuffer gives undefined pixels, and writing outside the image
        // would overrun it. A box at x -5 and 20 wide becomes 0 to 15; one wholly outside becomes
        // empty and is skipped.
        const int x0 = std::clamp(b.x, 0, width), x1 = std::clamp(b.x + b.width, 0, width);
        const int y0 = std::clamp(b.y, 0, height), y1 = std::clamp(b.y + b.height, 0, height);
        if (x1 <= x0 || y1 <= y0) continue;
        const std::size_t row = std::size_t(x1 - x0) * 4;
        s.rows.resize(row * std::size_t(y1 - y0));
        glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, s.rows.data());
        // GL's rows go up from the bottom, X's down from the top.
        for (int y = y0; y < y1; ++y) {
            // With height 100 and a box from y 10 to 30, GL row 10 goes to image row 89 and GL row
            // 29 to row 70. Row 70 is also `height - y1`, the top edge given to XShmPutImage
            // below.
            std::memcpy(s.image->data + std::size_t(height - 1 - y) * stride + std::size_t(x0) * 4,
                        s.rows.data() + std::size_t(y - y0) * row, row);
        }
        XShmPutImage(s.display, s.window, s.gc, s.image, x0, height - y1, x0, height - y1,
                     unsigned(x1 - x0), unsigned(y1 - y0), False);
    }
    // The image is written again next frame: the server must be done reading it.
    XSync(s.display, False);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
}

// Asks the server for the window's contents rather than reading the shared image, which holds only
// what was sent.
Image X11ShmPresenter::readShown() const {
    const State& s = *m_state;
    XWindowAttributes attributes;
    XGetWindowAttributes(s.display, s.window, &attributes);
    Image shown{attributes.width, attributes.height, {}};
    XImage* got = XGetImage(s.display, s.window, 0, 0, unsigned(attributes.width),
                            unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!got) return {};
    shown.pixels.resize(std::size_t(shown.width) * shown.height * 4);
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            // XGetPixel hides the byte order. `create` accepted only red-high masks, so 0x112233
            // gives 0x11, 0x22, 0x33.
            const unsigned long p = XGetPixel(got, x, y);
            std::uint8_t* out = &shown.pixels[(std::size_t(y) * shown.width + x) * 4];
            out[0] = std::uint8_t(p >> 16), out[1] = std::uint8_t(p >> 8), out[2] = std::uint8_t(p);
            out[3] = 255;
        }
    }
    XDestroyImage(got);
    return shown;
}

}  // namespace engine
