// The game in a web page: the desktop runner's session on the page's WebGL canvas, its data
// folder kept in the browser across visits.
#include <emscripten/emscripten.h>

#include <memory>

#include "AssetAliases.h"
#include "Download.h"
#include "HostCallbacks.h"
#include "HostTrace.h"
#include "PersistentData.h"
#include "PhotoAlbum.h"
#include "PhotoLook.h"
#include "Session.h"
#include "WebHost.h"
#include "WebRunner.h"
#include "app/GameLauncher.h"
#include "base/Log.h"
#include "platform/Host.h"

namespace {

// Where the bundle (lumisette.data) puts the asset set, and the game's own files.
constexpr const char* kAssetDir = "/assets";
constexpr const char* kAssetAliases = "/asset-aliases.txt";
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
    if (!page->runner->start()) return;
    // "?monkey=SEED[:SECONDS]" plays at random from the title, as the desktop's --monkey.
    const int seed = EM_ASM_INT({
        const v = new URLSearchParams(window.location.search).get("monkey");
        return v ? (parseInt(v, 10) || -1) : 0;
    });
    const double seconds = EM_ASM_DOUBLE({
        const v = new URLSearchParams(window.location.search).get("monkey") || "";
        return parseFloat(v.split(":")[1]) || 60;
    });
    if (seed > 0 && seconds > 0) {
        page->runner->playMonkey(std::uint32_t(seed), seconds);
    } else if (seed != 0) {
        engine::logDebug("runner", "?monkey= wants SEED[:SECONDS] with a seed above 0");
    }
}

}  // namespace

int main() {
    lumisette::linkAssetAliases(kAssetAliases, kAssetDir);
    lumisette::mountPersistentData(kDataDir, start);
    return 0;
}
