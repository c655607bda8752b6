/*
 * Builds the harness the game tests run on and undoes what one test leaves behind for the next. A
 * single recording host lives as long as the process, while harnesses come and go. Each new one
 * therefore clears that host, resets the globals and installs the boot hook before any launch. A
 * test may then swap the asset directory, working on the director's shared search paths and
 * texture cache.
 */
#include "GameTestSupport.h"

#include <filesystem>

#include "HostCallbacks.h"
#include "app/AppGlobals.h"
#include "app/GameLauncher.h"
#include "io/FileUtils.h"
#include "platform/BridgeGlobals.h"
#include "platform/Host.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"

namespace lumisette::test {

RecordingHost& testHost() {
    static RecordingHost host;
    return host;
}

namespace {

// The host is set before the native init, so that whatever the init asks of it can be recorded.
void bootGame() {
    setHost(&testHost());
    lumisette_native_init();
}

// The harness boots the game through its init hook by default. Static initialisation order
// across libraries is unspecified, so makeGameHarness sets it again.
const bool g_installed = [] {
    defaultCreateApplication = bootGame;
    return true;
}();

}  // namespace

// levelNo is not among these, so a test that depends on it sets it itself.
void resetGameGlobals() {
    LanguageID = 13;
    isIphone5 = isIphone6 = isIphone = false;
    I5_Height = I5_Width = 0;
    GlobalSizeX = GlobalSizeY = 0;
    My_ScreenSize = {0, 0};
    btn_scale = 1.0f;
    music = effects = 1;
    ScalePixels = 100.0f;
    IsScaleWithAnimation = false;
    MoreAppImgPath.clear();
    MoreAppImgUrl.clear();
    MoreAppBTNImgPath.clear();
    MoreAppBTNImgUrl.clear();
    MoreAppExtras.clear();
    MoreAppPath.clear();
    MoreInterstitialDisplayRate = MoreInterstitialRefreshRate = MoreBTNRefreshRate = 3;
    FullAdClosed = false;
    FullAdClosedCount = 0;
    isMoreAppShowFromService = isshowFullAdAtLevelScreenFromService = false;
}

std::unique_ptr<Harness> makeGameHarness(HarnessOptions options) {
    resetGameGlobals();
    testHost().clear();
    setHost(&testHost());
    defaultCreateApplication = bootGame;
    if (!options.createApplication) options.createApplication = bootGame;
    // Launching is held back from the constructor: the callback handler can only be set on an
    // existing session, and must be there before the launch.
    const bool launch = options.launch;
    options.launch = false;
    auto harness = std::make_unique<Harness>(std::move(options));
    harness->session().setHostCallbackHandler(deliverHostCallback);
    if (launch) harness->launch();
    return harness;
}

void hideAssets(const Harness& harness, const std::set<std::string>& hidden) {
    namespace fs = std::filesystem;
    engine::FileUtils& files = engine::Director::shared().fileUtils();
    const fs::path dir = fs::path(harness.dataDir()) / "assets-without";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const std::string& searched : files.searchPaths()) {
        for (const fs::directory_entry& e : fs::directory_iterator(searched)) {
            const std::string name = e.path().filename().string();
            // The first search path holding a name wins, so a later duplicate is skipped; linking
            // it again would throw.
            if (hidden.count(name) || fs::exists(dir / name)) continue;
            fs::create_symlink(e.path(), dir / name);
        }
    }
    files.setSearchPaths({dir.string()});
    // A hidden picture loaded earlier would otherwise still be served from the cache.
    engine::Director::shared().textureLoader().removeAllTextures();
}

}  // namespace lumisette::test
