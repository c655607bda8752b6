// The game in a web page: the desktop runner's session on the page's WebGL canvas.
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <memory>

#include "AssetAliases.h"
#include "DesktopHost.h"
#include "HostCallbacks.h"
#include "PhotoAlbum.h"
#include "PhotoLook.h"
#include "Session.h"
#include "WebRunner.h"
#include "app/GameLauncher.h"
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
    page.album = std::make_unique<lumisette::PhotoAlbum>(session.options().dataDir,
                                                         lumisette::currentLookJson);
    lumisette::PhotoAlbum& album = *page.album;
    session.setFileHook([&album](const std::string& path) { album.fileWritten(path); });
    page.host = std::make_unique<lumisette::DesktopHost>(lumisette::DesktopHost::Observers{
        .call =
            [&session](const lumisette::HostCall& call) {
                session.emit("host", {{"method", call.method},
                                      {"signature", call.signature},
                                      {"class", call.classPath}});
            },
        .screen =
            [&session](const std::string& name) {
                session.emit("screen", {{"name", name}});
            },
        .quit = [] {},  // a page is closed by its reader, not by the game
    });
    lumisette::setHost(page.host.get());
    session.setHostCallbackHandler(lumisette::deliverHostCallback);
    session.setHostCallbackNames(lumisette::isHostCallbackName);
}

}  // namespace

int main() {
    lumisette::linkAssetAliases(kAssetAliases, kAssetDir);
    ::mkdir(kDataDir, 0755);
    lumisette::SessionOptions options;
    options.assetDir = kAssetDir;
    options.dataDir = kDataDir;
    options.traceLines = traceLine;
    options.realAudio = true;
    // Lives as long as the page; the browser calls into it from each frame and event.
    auto* page = new Page;
    page->runner = lumisette::WebRunner::create("#canvas", options, lumisette_native_init);
    if (!page->runner) return 1;
    installHost(*page);
    return page->runner->start() ? 0 : 1;
}
