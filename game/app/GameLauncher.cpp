#include "app/GameLauncher.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/Plist.h"
#include "io/SettingsStore.h"
#include "menus/SplashScreen.h"
#include "platform/EngineThread.h"
#include "platform/demoClass.h"
#include "scene/Director.h"

namespace {

// The passes for n = 1000 … "SpineResetData" (re-read after each, but no pass can change it:
// every write goes to a "SpineDataFlag_" key). They run in memory, and only over the decimal
// keys that exist: each run of absent keys writes false under "SpineDataFlag_" once instead
// of once per n, which leaves the same store; a bound of 2^31 - 1 would otherwise take hours.
void SpineFlagReset(engine::SettingsStore& settings) {
    const int bound = settings.getInt("SpineResetData");
    if (bound < 1000) return;
    std::vector<std::pair<int, std::string>> present;  // (n, decimal key) within the range
    for (const std::string& key : settings.keys()) {
        int n = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), n);
        if (error != std::errc() || end != key.data() + key.size()) continue;
        if (n < 1000 || n > bound || std::to_string(n) != key) continue;
        present.emplace_back(n, key);
    }
    std::sort(present.begin(), present.end());
    int done = 999;  // the last n written
    for (const auto& [n, key] : present) {
        if (n > done + 1) settings.setBool("SpineDataFlag_", false);
        settings.setBool("SpineDataFlag_" + settings.getString(key), false);
        done = n;
    }
    if (bound > done) settings.setBool("SpineDataFlag_", false);
}

void WriteSpineKeys(engine::SettingsStore& settings) {
    settings.setInt("SpineIndex", 1);
    settings.setBool("IsAppOpenFirsTime_Spine", false);
    settings.setInt("SpineResetData", 1000);
}

void LoadLanguageTable(engine::Director& director) {
    if (!towerPositions) towerPositions = new engine::PlistValue(engine::PlistValue::Dictionary{});
    auto table = engine::readPlist(director.fileUtils(), "MultiLanguage.plist");
    if (table && table->isDictionary()) {
        *towerPositions = std::move(*table);
    } else {
        engine::logDebug("main", "MultiLanguage.plist: no dictionary, the language table is empty");
        *towerPositions = engine::PlistValue(engine::PlistValue::Dictionary{});
    }
}

void ClassifyScreen() {
    const float W = GlobalSizeX, H = GlobalSizeY;
    auto is = [&](float w, float h) { return W == w && H == h; };
    if (W > H) {
        if (is(568, 320) || is(1136, 640) || is(2208, 1242) || is(1334, 750)) {
            isIphone5 = true;
            I5_Width = 44;
            My_ScreenSize = {480, 320};
            if (is(2208, 1242) || is(1334, 750)) isIphone6 = true;
        }
    } else if (is(320, 568) || is(640, 1136) || is(1242, 2208) || is(750, 1334)) {
        isIphone5 = true;
        I5_Height = 44;
        My_ScreenSize = {320, 480};
        if (is(1242, 2208) || is(750, 1334)) isIphone6 = true;
    }
}

}  // namespace

void GameLauncher::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisamplingCount = 0;
    engine::Application::setGLContextAttrs(attrs);
}

bool GameLauncher::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    if (!director.hasView()) director.createView("AndroidSampleProject", director.frameSize());

    engine::SettingsStore& settings = director.settings();
    // The launch's writes land in memory in their order and reach the disk in one flush at
    // the end: a flush per write rewrote and synced the whole file eleven times.
    settings.setFloat("Scale_Ratio", 1.0f);

    LanguageID = settings.getBool("IsLocalAppLanguage") ? settings.getInt("MyMultiLanguageID") : 13;
    demoClass::My_LanguageCodeIs(13);
    demoClass::My_LanguageCodeIs(13);

    SpineFlagReset(settings);
    WriteSpineKeys(settings);

    LoadLanguageTable(director);

    const engine::Size frame = director.frameSize();
    GlobalSizeX = frame.width;
    GlobalSizeY = frame.height;
    My_ScreenSize = {768, 1024};
    ClassifyScreen();

    SpineFlagReset(settings);
    WriteSpineKeys(settings);

    settings.setFloat("AdScaleRatio", 1.0f);
    settings.setFloat("Scale_Ratio", 1.0f);
    settings.setBool("Ad_Gravity_Bottom", false);
    settings.flush();

    isIphone5 = true;
    I5_Height = 44;
    I5_Width = 44;
    btn_scale = 0.8f;

    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    director.setDesignResolution({768, 1024});

    director.runWithScene(SplashScreen::createScene());
    return true;
}

void GameLauncher::applicationDidEnterBackground() {
    engine::Director& director = engine::Director::shared();
    director.pause();
    director.audio().pauseAllEffects();
    director.audio().setEffectsVolume(0);
    // The music keeps running, silently.
    director.audio().setBackgroundMusicVolume(0);
}

void GameLauncher::applicationWillEnterForeground() {
    engine::Director& director = engine::Director::shared();
    director.resume();
    director.audio().resumeAllEffects();
    if (music == 1) director.audio().setBackgroundMusicVolume(1.0f);
    if (effects == 1) director.audio().setEffectsVolume(1.0f);
}

extern "C" void lumisette_native_init() {
    engine::logDebug("main", "lumisette_native_init: creating the GameLauncher");
    lumisette::markEngineThread();
    engine::Application* old = engine::Application::instance();
    new GameLauncher();
    delete old;
}
