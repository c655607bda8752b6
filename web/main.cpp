// The game in a web page: the desktop runner's session on the page's WebGL canvas, its data
// folder kept in the browser across visits.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <utility>

#include "AssetAliases.h"
#include "Download.h"
#include "HostCallbacks.h"
#include "HostTrace.h"
#include "Monkey.h"
#include "Options.h"
#include "PersistentData.h"
#include "PhotoAlbum.h"
#include "PhotoLook.h"
#include "RestOfData.h"
#include "Session.h"
#include "StartScene.h"
#include "WebHost.h"
#include "WebRunner.h"
#include "app/GameLauncher.h"
#include "base/Log.h"
#include "platform/Host.h"
#include "scene/Director.h"
#include "scene/TransitionFade.h"

namespace {

// Where the bundle (lumisette.data) puts the asset set, and the game's own files.
constexpr const char* kAssetDir = "/assets";
constexpr const char* kAssetAliases = "/asset-aliases.txt";
constexpr const char* kAssetsLater = "/asset-rest.txt";  // loaded behind the first screens
constexpr const char* kDataDir = "/data";

void traceLine(const std::string& line) {
    EM_ASM({ window.lumisette.trace.push(JSON.parse(UTF8ToString($0))); }, line.c_str());
}

/// What the page keeps while it is open: the runner, the host stand-in and the photo album.
struct Page {
    std::unique_ptr<lumisette::WebRunner> runner;
    std::unique_ptr<lumisette::DesktopHost> host;
    std::unique_ptr<lumisette::PhotoAlbum> album;
};

void installHost(Page& page) {
    lumisette::Session& session = page.runner->session();
    // The data folder is loaded whole at each visit: photos are offered as downloads, under the
    // names the desktop's album gives them, instead of piling up there.
    page.album = std::make_unique<lumisette::PhotoAlbum>(session.options().dataDir,
                                                         lumisette::currentLookJson);
    lumisette::PhotoAlbum& album = *page.album;
    album.setKept(0);
    album.setPhotoObserver([](const std::string& name, const std::vector<std::uint8_t>& png) {
        lumisette::offerDownload(name, png);
    });
    session.setFileHook([&album](const std::string& path) {
        album.fileWritten(path);
        lumisette::writeBackPersistentData();
    });
    // A page is closed by its reader, not by the game: the exit prompt does nothing here.
    page.host = lumisette::createWebHost(lumisette::tracedHostObservers(session, [] {}));
    lumisette::setHost(page.host.get());
    session.setHostCallbackHandler(lumisette::deliverHostCallback);
    session.setHostCallbackNames(lumisette::isHostCallbackName);
}

/// The page address's "name" parameter; empty when there is none.
std::string urlParameter(const char* name) {
    const int size = EM_ASM_INT(
        {
            const v = new URLSearchParams(window.location.search).get(UTF8ToString($0));
            return v == null ? 0 : lengthBytesUTF8(v) + 1;
        },
        name);
    if (size <= 0) return {};
    std::string value(std::size_t(size), '\0');
    EM_ASM(
        {
            const v = new URLSearchParams(window.location.search).get(UTF8ToString($0)) || "";
            stringToUTF8(v, $1, $2);
        },
        name, value.data(), size);
    value.resize(std::size_t(size) - 1);
    return value;
}

/// "?monkey=SEED[:SECONDS]" plays at random, as the desktop's --monkey: a seed and runner
/// seconds (60 when not given); seed 0 when not asked for or not understood (logged).
std::pair<std::uint32_t, double> monkeyAsked() {
    const std::string text = urlParameter("monkey");
    if (text.empty()) return {0, 0};
    // Read as the desktop reads its --monkey.
    std::string words[] = {"lumisette", "--monkey", text};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data()};
    const lumisette::ParsedOptions parsed = lumisette::parseOptions(3, argv);
    if (!parsed.error.empty() || !parsed.options.monkeySeed) {
        engine::logDebug("runner", "?monkey=%s: wants SEED[:SECONDS]", text.c_str());
        return {0, 0};
    }
    return {*parsed.options.monkeySeed, parsed.options.monkeySeconds};
}

/// "?start=SCENE" opens that scene in place of the first, as the desktop's --start; a monkey
/// seed that starts in a scene of its own starts there, as on the desktop.
void startWhereAsked(Page& page) {
    std::string name = urlParameter("start");
    if (const auto [seed, seconds] = monkeyAsked(); name.empty() && seed > 0) {
        name = lumisette::Monkey::startSceneFor(seed);
    }
    if (name.empty()) return;
    const lumisette::StartScene* start = lumisette::findStartScene(name);
    if (!start) {
        engine::logDebug("runner", "?start=%s: no such scene; known scenes: %s", name.c_str(),
                         lumisette::startSceneNames().c_str());
        return;
    }
    // Through a fade of no length, which waits for the rest of the asset set if need be.
    page.runner->session().setAfterLaunch([start] {
        engine::Director::shared().replaceScene(engine::TransitionFade::create(0, start->create()));
    });
}

/// Runs once the data folder holds what the last visit left.
void start() {
    lumisette::SessionOptions options;
    options.assetDir = kAssetDir;
    options.dataDir = kDataDir;
    options.traceLines = traceLine;
    options.realAudio = true;
    // Lives as long as the page; the browser calls into it from each frame and event.
    auto* page = new Page;
    page->runner = lumisette::WebRunner::create("#canvas", options, lumisette_native_init);
    if (!page->runner) return;
    installHost(*page);
    lumisette::loadRestOfData(kAssetsLater, kAssetDir, engine::Director::shared().textureLoader());
    page->runner->setHold(lumisette::waitingForRestOfData);
    startWhereAsked(*page);
    if (!page->runner->start()) return;
    if (const auto [seed, seconds] = monkeyAsked(); seed > 0) {
        page->runner->playMonkey(seed, seconds);
    }
}

}  // namespace

int main() {
    lumisette::linkAssetAliases(kAssetAliases, kAssetDir);
    lumisette::mountPersistentData(kDataDir, start);
    return 0;
}
