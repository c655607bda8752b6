#include "PlatformBackends.h"

#include "audio/SilentAudio.h"
#include "base/Log.h"

namespace lumisette {

// The page's canvas is the only GL context a browser run has.
std::unique_ptr<OffscreenGl> createOffscreenGl(engine::Size) {
    engine::logError("runner", "no offscreen GL in the browser");
    return nullptr;
}

std::unique_ptr<engine::AudioEngine> createRealAudio(engine::FileUtils&) {
    return std::make_unique<engine::SilentAudio>();
}

}  // namespace lumisette
