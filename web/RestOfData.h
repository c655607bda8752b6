#pragma once

#include <string>

namespace engine {
class TextureLoader;
}

namespace lumisette {

/// The part of the asset set that the page loads behind the first screens (web/js/rest.js):
/// reads the names still to come from `listPath` (one a line), tells `cache` that those
/// pictures are on their way and has the page load them into `assetDir`, retrying until they
/// are there. Without a list (or an empty one) everything is there already.
void loadRestOfData(const std::string& listPath, const std::string& assetDir,
                    engine::TextureLoader& cache);

/// True once the rest has arrived (or there was none to wait for).
bool restOfDataArrived();

/// While the rest is on its way, a fade through black that is about to show the next scene
/// waits at black: the scene's pictures may not be there yet, and are never drawn as
/// placeholders. True while the game must not step on.
bool waitingForRestOfData();

}  // namespace lumisette
