/*
 * Keeps a queue of EGL fence syncs, oldest at the front, one for each frame end marked. The
 * constructor takes the current display only if fences work there. Otherwise the display stays
 * null, marking does nothing, and the waiting, counting and clearing loops find an empty queue.
 * Marking a frame and then waiting leaves at most one fence held.
 */
#include "surface/FrameFences.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "base/Log.h"
#include "base/NameList.h"

namespace engine {
namespace {

struct FenceCalls {
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC clientWait = nullptr;
    PFNEGLGETSYNCATTRIBKHRPROC getAttrib = nullptr;
};

/// The extension's entry points, looked up once (they are the same for every display).
const FenceCalls& fenceCalls() {
    static const FenceCalls calls = [] {
        FenceCalls c;
        c.create = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
        c.destroy =
            reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
        c.clientWait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(
            eglGetProcAddress("eglClientWaitSyncKHR"));
        c.getAttrib =
            reinterpret_cast<PFNEGLGETSYNCATTRIBKHRPROC>(eglGetProcAddress("eglGetSyncAttribKHR"));
        // All four entry points or none, so testing `create` alone tells whether fences can be
        // used.
        if (!c.create || !c.destroy || !c.clientWait || !c.getAttrib) c = FenceCalls{};
        return c;
    }();
    return calls;
}

}  // namespace

FrameFences::FrameFences() {
    const EGLDisplay display = eglGetCurrentDisplay();
    // The extension list is checked as well, since eglGetProcAddress may return a pointer for a
    // function the display does not support.
    if (display == EGL_NO_DISPLAY ||
        !listHasName(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_fence_sync") ||
        !fenceCalls().create) {
        logDebug("FrameFences", "no EGL_KHR_fence_sync on the current display");
        return;
    }
    m_display = display;
}

FrameFences::~FrameFences() {
    clear();
}

void FrameFences::markFrameEnd() {
    if (!m_display) return;
    EGLSyncKHR fence = fenceCalls().create(m_display, EGL_SYNC_FENCE_KHR, nullptr);
    if (fence != EGL_NO_SYNC_KHR) m_frameEnds.push_back(fence);
}

void FrameFences::waitForAllButLast() {
    while (m_frameEnds.size() > 1) {
        // The flush bit submits the fence itself; without it a wait with no timeout might never
        // end.
        fenceCalls().clientWait(m_display, m_frameEnds.front(), EGL_SYNC_FLUSH_COMMANDS_BIT_KHR,
                                EGL_FOREVER_KHR);
        fenceCalls().destroy(m_display, m_frameEnds.front());
        m_frameEnds.pop_front();
    }
}

int FrameFences::unfinished() const {
    int count = 0;
    for (void* fence : m_frameEnds) {
        // Starts as signalled, so a query that leaves it untouched does not count the frame as
        // unfinished.
        EGLint status = EGL_SIGNALED_KHR;
        fenceCalls().getAttrib(m_display, fence, EGL_SYNC_STATUS_KHR, &status);
        if (status != EGL_SIGNALED_KHR) ++count;
    }
    return count;
}

void FrameFences::clear() {
    for (void* fence : m_frameEnds) fenceCalls().destroy(m_display, fence);
    m_frameEnds.clear();
}

}  // namespace engine
