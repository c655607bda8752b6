/*
 * One flag tells whether the pictures loaded behind the first screens are there. loadRestOfData
 * clears it and starts the page loading; the page's call to lumisette_rest_arrived sets it. Until
 * then the cache's predicate and the hold on fades act on it.
 */
#include "RestOfData.h"

#include <emscripten/emscripten.h>

#include <fstream>
#include <memory>
#include <set>

#include "base/Log.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/TransitionFade.h"

namespace {

bool g_arrived = true;

}  // namespace

extern "C" {
// web/js/rest.js
void lumisette_rest_load(const char* folder);

EMSCRIPTEN_KEEPALIVE void lumisette_rest_arrived() {
    g_arrived = true;
    engine::logInfo("runner", "the rest of the asset set has arrived");
}
}

namespace lumisette {

void loadRestOfData(const std::string& listPath, const std::string& assetDir,
                    engine::TextureLoader& cache) {
    auto later = std::make_shared<std::set<std::string>>();
    std::ifstream list(listPath);
    for (std::string name; std::getline(list, name);) {
        if (!name.empty()) later->insert(name);
    }
    if (later->empty()) {
        engine::logDebug("runner", "nothing of the asset set to load later (%s)", listPath.c_str());
        return;
    }
    // Cleared before the page is asked, so an arrival reported during that call is not
    // overwritten.
    g_arrived = false;
    cache.setArriving(
        [later](const std::string& name) { return !g_arrived && later->count(name); });
    lumisette_rest_load(assetDir.c_str());
}

bool restOfDataArrived() {
    return g_arrived;
}

bool waitingForRestOfData() {
    if (g_arrived) return false;
    // Another scene, or none, casts to null and is not held; a fade with 0.03 s left is, one with
    // 0.05 s is not.
    const auto* fade =
        dynamic_cast<const engine::TransitionFade*>(engine::Director::shared().runningScene());
    // Two frames before the middle: the next step must not draw the new scene.
    return fade && fade->secondsUntilInShown() <= 2.0 / 60.0;
}

}  // namespace lumisette
