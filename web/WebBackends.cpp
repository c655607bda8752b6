#include "PlatformBackends.h"

#include "audio/WebAudio.h"
#include "base/Log.h"

namespace lumisette {

// The page's canvas is the only GL context a browser run has.
std::unique_ptr<OffscreenGl> createOffscreenGl(engine::Size) {
    engine::logError("runner", "no offscreen GL in the browser");
    return nullptr;
}

std::unique_ptr<engine::AudioEngine> createRealAudio(engine::FileUtils& files) {
    return engine::createWebAudio(files);
}

}  // namespace lumisette
