#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AssetLookup.h"
#include "DesktopHost.h"
#include "HeadlessRunner.h"
#include "HostCallbacks.h"
#include "HostTrace.h"
#include "LookFile.h"
#include "Monkey.h"
#include "Options.h"
#include "ParentalGateLayer.h"
#include "PhotoAlbum.h"
#include "PhotoLook.h"
#include "Session.h"
#include "StartScene.h"
#include "SystemLanguage.h"
#include "Version.h"
#include "WindowRunner.h"
#include "app/GameLauncher.h"
#include "base/Log.h"
#include "platform/Host.h"
#include "scene/Director.h"

namespace {

// Without --assets: the set beside the executable, then the build's; none says where it looked.
bool chooseAssetDir(lumisette::Options& options) {
    std::vector<std::string> looked;
    options.assetDir =
        lumisette::findAssetDir(lumisette::runningExecutable(), LUMISETTE_RELATIVE_ASSET_DIR,
                                LUMISETTE_DEFAULT_ASSET_DIR, looked);
    if (options.assetDir.empty()) {
        std::string places;
        for (const std::string& place : looked) places += (places.empty() ? "" : ", ") + place;
        std::fprintf(stderr, "lumisette: no asset set found; looked in %s (--assets DIR)\n",
                     places.c_str());
        return false;
    }
    engine::logDebug("runner", "assets from %s", options.assetDir.c_str());
    return true;
}

// The launch reads its language from the settings: a --language, or on the first launch the
// desktop's, is stored there before it. False for a code the game has not.
bool chooseLaunchLanguage(const lumisette::Options& options, std::optional<int>& id) {
    if (options.language.empty()) {
        namespace fs = std::filesystem;
        if (!fs::exists(fs::path(options.dataDir) / "settings.plist")) {
            id = lumisette::languageIdFromEnvironment(std::getenv);
        }
        return true;
    }
    id = lumisette::languageIdForCode(options.language);
    if (!id) {
        std::fprintf(stderr, "lumisette: --language %s: the game has %s\n%s",
                     options.language.c_str(), lumisette::languageCodes().c_str(),
                     lumisette::usageText().c_str());
    }
    return id.has_value();
}

// Help, version or a bad option end the run before anything starts: the exit code, else none.
std::optional<int> answeredAlone(const lumisette::ParsedOptions& parsed) {
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lumisette: %s\n%s", parsed.error.c_str(),
                     lumisette::usageText().c_str());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::fputs(lumisette::usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.showVersion) {
        std::puts("lumisette " LUMISETTE_VERSION);
        return 0;
    }
    return std::nullopt;
}

// False (said on stderr) for a scene the runner cannot start.
bool chooseStartScene(lumisette::Options& options, const lumisette::StartScene*& start) {
    // Some monkey seeds start in a scene of their own: it reaches what no tap can open.
    if (options.monkeySeed && options.startScene.empty())
        options.startScene = lumisette::Monkey::startSceneFor(*options.monkeySeed);
    if (options.startScene.empty()) return true;
    start = lumisette::findStartScene(options.startScene);
    if (!start) {
        std::fprintf(stderr, "lumisette: no scene '%s' to start; known scenes: %s\n",
                     options.startScene.c_str(), lumisette::startSceneNames().c_str());
    }
    return start != nullptr;
}

// The asset set and the data directory; false (said on stderr) when either is unusable.
bool chooseDirectories(lumisette::Options& options) {
    if (options.assetDir.empty() && !chooseAssetDir(options)) return false;
    if (const std::string bad = lumisette::assetDirProblem(options.assetDir); !bad.empty()) {
        std::fprintf(stderr, "lumisette: %s\n", bad.c_str());
        return false;
    }
    // Every file the game writes goes there: a bad directory stops the run before it starts.
    if (options.dataDir.empty()) options.dataDir = lumisette::defaultDataDir();
    if (options.dataDir.empty()) {
        std::fprintf(stderr,
                     "lumisette: neither HOME nor an absolute XDG_DATA_HOME says where to keep "
                     "the game's files; name a folder of your own with --data DIR\n");
        return false;
    }
    std::string problem;
    options.dataDir = lumisette::prepareDataDir(options.dataDir, problem);
    if (!problem.empty()) {
        std::fprintf(stderr, "lumisette: %s\n", problem.c_str());
        return false;
    }
    return true;
}

// What a session is given before the launch: the host, the photo album, the first scene and
// the restored look. It outlives the run, since the session's hooks point into it.
struct SessionSetup {
    const lumisette::Options& options;
    const lumisette::StartScene* start = nullptr;
    std::optional<int> launchLanguage;
    std::function<void()> restoreLook;
    std::unique_ptr<lumisette::DesktopHost> host;
    std::unique_ptr<lumisette::PhotoAlbum> album;

    void prepare(lumisette::Session& session) {
        if (launchLanguage) {
            lumisette::storeLaunchLanguage(engine::Director::shared().settings(), *launchLanguage);
        }
        prepareFirstScene(session);
        album =
            std::make_unique<lumisette::PhotoAlbum>(options.dataDir, lumisette::currentLookJson);
        album->setFolder(options.albumDir.empty()
                             ? lumisette::PhotoAlbum::defaultFolder(options.dataDir)
                             : options.albumDir);
        album->tidyInBackground();
        session.setFileHook([this](const std::string& path) { album->fileWritten(path); });
        prepareHost(session);
        session.setHostCallbackHandler(lumisette::deliverHostCallback);
        session.setHostCallbackNames(lumisette::isHostCallbackName);
        session.setGameScenes([](const std::string& name) {
            return name == "SplashScreen" || name == "SplashActivity" || name == "StickerView" ||
                   lumisette::findStartScene(name) != nullptr;
        });
    }

    void prepareFirstScene(lumisette::Session& session) {
        if (start) {
            // The launch runs as usual; the chosen scene then takes the first one's place,
            // built with the restored look.
            session.setAfterLaunch([this] {
                if (restoreLook) std::exchange(restoreLook, nullptr)();
                engine::Director::shared().replaceScene(start->create());
            });
        } else if (restoreLook) {
            // After the main screen's new-game reset, before anything shows the character.
            session.setSceneHook([this](const std::string& scene) {
                if (restoreLook && scene == "Main_Scren") std::exchange(restoreLook, nullptr)();
            });
        }
    }

    void prepareHost(lumisette::Session& session) {
        host = std::make_unique<lumisette::DesktopHost>(
            lumisette::tracedHostObservers(session, [&session] { session.requestQuit(); }));
        // Drawn in the game, in the window and headless alike (a script can answer it);
        // --parent-gate answers it without asking.
        host->setParentalGate([this](const std::function<void(bool)>& answer) {
            if (options.parentGate) return answer(*options.parentGate);
            const auto seed =
                options.headless
                    ? options.seed
                    : std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
            lumisette::showParentalGate(lumisette::makeParentalQuestion(seed), answer);
        });
        if (options.headless) {
            // A headless run starts no program; the link is only logged.
            host->setLinkOpener([](const std::string& url) {
                engine::logDebug("host", "headless: not opening %s", url.c_str());
            });
        }
        lumisette::setHost(host.get());
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Decoded pictures are megabytes each and come and go with the scenes: in mappings of
    // their own, freeing one gives its memory back. Left to itself glibc raises this threshold
    // after the first such free, and the pictures then fragment the heap (RSS grew by ~1.5 MB
    // a round trip through a scene).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const lumisette::ParsedOptions parsed = lumisette::parseOptions(argc, argv);
    if (const std::optional<int> code = answeredAlone(parsed)) return *code;
    lumisette::Options options = parsed.options;
    // A player's terminal gets warnings and errors; the trace still gets every line.
    if (!options.verbose) engine::setStderrLevel(engine::LogPriority::Warning);
    SessionSetup setup{options};
    if (!chooseStartScene(options, setup.start) || !chooseDirectories(options)) return 2;
    if (!chooseLaunchLanguage(options, setup.launchLanguage)) return 2;

    if (!options.lookPath.empty()) {
        std::string problem;
        setup.restoreLook = lumisette::readLookFromPhoto(options.lookPath, problem);
        if (!setup.restoreLook) {
            std::fprintf(stderr, "lumisette: --look: %s; nothing restored\n", problem.c_str());
        }
    }

    const auto prepare = [&setup](lumisette::Session& session) { setup.prepare(session); };
    int code = 0;
    if (options.headless) {
        code = lumisette::runHeadless(options, lumisette_native_init, prepare);
    } else {
        code = lumisette::runWindow(options, lumisette_native_init, prepare);
        if (code == lumisette::kNoWindowExitCode) {
            std::fprintf(stderr,
                         "lumisette: no window could be opened (is there a display?); "
                         "use --headless to run without one\n");
        }
    }
    lumisette::setHost(nullptr);
    return code;
}
