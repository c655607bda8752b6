#include "PlatformBackends.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "audio/SdlMixerAudio.h"
#include "base/Log.h"
#include "surface/EglHeadlessSurface.h"

namespace lumisette {
namespace {

// ALSA's own complaints, seven lines on a machine without a sound card, go to the debug log.
void alsaToDebugLog(const char* file, int line, const char* function, int err, const char* fmt,
                    ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    engine::logDebug("alsa", "%s:%d (%s): %s", file, line, function, text);
}

// SDL opens libasound itself; opened here first, the handler is set on the same library. No
// build dependency on ALSA: without the library there is nothing to quieten.
void quietenAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* library = dlopen("libasound.so.2", RTLD_LAZY);  // kept open: SDL uses it
    if (!library) return;
    auto set = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"));
    if (set) set(alsaToDebugLog);
}

// Sole owner of the surface, which lives as long as this object; both calls go straight to it.
class EglOffscreenGl final : public OffscreenGl {
public:
    explicit EglOffscreenGl(std::unique_ptr<engine::EglHeadlessSurface> surface)
        : m_surface(std::move(surface)) {}
    void flush() override { m_surface->flush(); }
    void waitForEarlierFrames() override { m_surface->waitForEarlierFrames(); }

private:
    std::unique_ptr<engine::EglHeadlessSurface> m_surface;
};

}  // namespace

std::unique_ptr<OffscreenGl> createOffscreenGl(engine::Size pixels) {
    auto surface = engine::EglHeadlessSurface::create(int(pixels.width), int(pixels.height));
    // Null passes on to the caller, and the session then draws nothing.
    if (!surface) return nullptr;
    return std::make_unique<EglOffscreenGl>(std::move(surface));
}

std::unique_ptr<engine::AudioEngine> createRealAudio(engine::FileUtils& files) {
    quietenAlsa();
    return engine::createSdlMixerAudio(files);
}

}  // namespace lumisette
