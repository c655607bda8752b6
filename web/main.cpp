// The game in a web page: the desktop runner's session on the page's WebGL canvas.
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <memory>

#include "DesktopHost.h"
#include "HostCallbacks.h"
#include "PhotoAlbum.h"
#include "PhotoLook.h"
#include "Session.h"
#include "WebRunner.h"
#include "app/GameLauncher.h"
#include "base/Log.h"
#include "platform/Host.h"

namespace {

// Where the bundle (lumisette.data) puts the asset set, and the game's own files.
constexpr const char* kAssetDir = "/assets";
constexpr const char* kDataDir = "/data";

// The page holds the game for as long as it is open: nothing here is ever torn down.
std::unique_ptr<lumisette::WebRunner> g_runner;
std::unique_ptr<lumisette::DesktopHost> g_host;
std::unique_ptr<lumisette::PhotoAlbum> g_album;

void traceLine(const std::string& line) {
    EM_ASM({ window.lumisette.trace.push(JSON.parse(UTF8ToString($0))); }, line.c_str());
}

}  // namespace

int main() {
    ::mkdir(kDataDir, 0755);
    lumisette::SessionOptions options;
    options.assetDir = kAssetDir;
    options.dataDir = kDataDir;
    options.traceLines = traceLine;
    options.realAudio = true;
    g_runner = lumisette::WebRunner::create("#canvas", options, lumisette_native_init);
    if (!g_runner) return 1;
    lumisette::Session& session = g_runner->session();

    g_album = std::make_unique<lumisette::PhotoAlbum>(session.options().dataDir,
                                                      lumisette::currentLookJson);
    session.setFileHook([](const std::string& path) { g_album->fileWritten(path); });
    g_host = std::make_unique<lumisette::DesktopHost>(lumisette::DesktopHost::Observers{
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
    lumisette::setHost(g_host.get());
    session.setHostCallbackHandler(lumisette::deliverHostCallback);
    session.setHostCallbackNames(lumisette::isHostCallbackName);
    return g_runner->start() ? 0 : 1;
}
