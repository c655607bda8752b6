/*
 * Gives the session an EGL surface to draw into without a window, and SDL_mixer for sound.
 */
#include "PlatformBackends.h"

#include "audio/SdlMixerAudio.h"
#include "surface/EglHeadlessSurface.h"

namespace lumisette {
namespace {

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
    return engine::createSdlMixerAudio(files);
}

}  // namespace lumisette
