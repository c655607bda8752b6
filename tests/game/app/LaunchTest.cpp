/*
 * Checks what a launch leaves behind: the settings it writes and their order, the language, the
 * screen globals, the engine's configuration and first scene, and the volumes across background
 * and foreground. The tests of the write order fill the store of a harness that has not launched,
 * then record the launch through observers and compare with a list put together from spineKeys,
 * kTail and the flags of the case. Preparing comes before observing, so the prepared values are
 * not among the recorded ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameTestSupport.h"
#include "app/AppGlobals.h"
#include "app/GameLauncher.h"
#include "audio/RecordingAudio.h"
#include "io/SettingsStore.h"
#include "scene/Application.h"
#include "scene/Director.h"

using lumisette::test::makeGameHarness;
using lumisette::test::testHost;

namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// Records the launch's settings writes (key, value) in order.
Writes launchAndRecordWrites(lumisette::test::Harness& h) {
    Writes writes;
    h.settings().setWriteObserver(
        [&](const std::string& key, const std::string& value) { writes.emplace_back(key, value); });
    // EXPECT and not ASSERT: ASSERT cannot be used in a function that returns a value, and the
    // observer must be removed even after a failed launch.
    EXPECT_TRUE(h.launch());
    // The observer refers to the local list, so it must not outlive this function.
    h.settings().setWriteObserver(nullptr);
    return writes;
}

// These three come twice in each expected launch, before and after the flag write of the second
// reset.
Writes spineKeys() {
    return {{"SpineIndex", "1"}, {"IsAppOpenFirsTime_Spine", "false"}, {"SpineResetData", "1000"}};
}

// Keeps the order and the repeats, because a launch writes some keys more than once.
Writes concat(std::initializer_list<Writes> parts) {
    Writes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const Writes kTail = {{"AdScaleRatio", "1"}, {"Scale_Ratio", "1"}, {"Ad_Gravity_Bottom", "false"}};

}  // namespace

TEST(Launch, FreshInstallSkipsTheFirstFlagResetAndRunsTheSecondOnce) {
    auto h = makeGameHarness();
    const Writes writes = launchAndRecordWrites(*h);
    // A fresh store has no flag write before the first spine keys. These set SpineResetData to
    // 1000, so the second reset covers the one number 1000; no string is stored under it, hence
    // the flag key with an empty suffix.
    EXPECT_EQ(writes, concat({{{"Scale_Ratio", "1"}},
                              spineKeys(),
                              {{"SpineDataFlag_", "false"}},
                              spineKeys(),
                              kTail}));
    // Every write was flushed: a store read back from disk has them all.
    engine::SettingsStore onDisk(h->settings().path());
    EXPECT_EQ(onDisk.getInt("SpineResetData"), 1000);
    // The default is the opposite of the expected value, so a missing key fails here as well.
    EXPECT_FALSE(onDisk.getBool("Ad_Gravity_Bottom", true));
    EXPECT_TRUE(onDisk.contains("SpineDataFlag_"));
}

TEST(Launch, LaterLaunchRunsTheFlagResetUpToTheStoredBoundThenOncePerReset) {
    struct Case {
        int stored;
        Writes firstReset;
    };
    // The stored bound is included. With 1002 the reset goes through 1000, 1001 and 1002: the
    // first two give the suffixes alpha and beta, the third has no string and gives an empty one.
    const Case cases[] = {
        {1000, {{"SpineDataFlag_alpha", "false"}}},
        {1002,
         {{"SpineDataFlag_alpha", "false"},
          {"SpineDataFlag_beta", "false"},
          {"SpineDataFlag_", "false"}}},  // "1002" was never written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto h = makeGameHarness();
        h->settings().setInt("SpineResetData", c.stored);
        h->settings().setString("1000", "alpha");
        h->settings().setString("1001", "beta");
        const Writes writes = launchAndRecordWrites(*h);
        // The spine keys put SpineResetData back to 1000, so the second reset writes the flag for
        // alpha alone, whatever bound was stored before.
        EXPECT_EQ(writes, concat({{{"Scale_Ratio", "1"}},
                                  c.firstReset,
                                  spineKeys(),
                                  {{"SpineDataFlag_alpha", "false"}},
                                  spineKeys(),
                                  kTail}));
    }
}

// The passes run in memory: a bound of 2^31 - 1 took months at one flush per pass. Runs of
// absent decimal keys write the same false under "SpineDataFlag_" again and again; they
// are written once, which leaves the same store.
TEST(Launch, FlagResetUpToAHugeBoundWritesEachDistinctFlagInOrderAndFlushesOnce) {
    struct Case {
        int stored;
        Writes firstReset;
    };
    // Names are stored under 1000 and 1005, so a bound of 3000 leaves two runs of absent keys,
    // each written once. A bound of 1005 ends on gamma, so no second run follows. 2147483647 is
    // the largest 32-bit int, where a counter stepped past the bound would overflow.
    const Case cases[] = {
        {3000,
         {{"SpineDataFlag_alpha", "false"},
          {"SpineDataFlag_", "false"},  // 1001 to 1004
          {"SpineDataFlag_gamma", "false"},
          {"SpineDataFlag_", "false"}}},  // 1006 to 3000
        {1005,
         {{"SpineDataFlag_alpha", "false"},
          {"SpineDataFlag_", "false"},
          {"SpineDataFlag_gamma", "false"}}},
        {2147483647,
         {{"SpineDataFlag_alpha", "false"},
          {"SpineDataFlag_", "false"},
          {"SpineDataFlag_gamma", "false"},
          {"SpineDataFlag_", "false"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto h = makeGameHarness();
        h->settings().setInt("SpineResetData", c.stored);
        h->settings().setString("1000", "alpha");
        h->settings().setString("1005", "gamma");
        // Two decoys: "01001" has the value 1001 but another spelling, and "999" lies below the
        // range. If either were taken, its text would appear as a suffix and the lists would
        // differ.
        h->settings().setString("01001", "not the decimal key of 1001");
        h->settings().setString("999", "below the range");
        int flushes = 0;
        // Attached after the preparing writes, so the count covers the launch alone.
        h->settings().setFileObserver([&](const std::string&) { ++flushes; });
        const Writes writes = launchAndRecordWrites(*h);
        EXPECT_EQ(writes, concat({{{"Scale_Ratio", "1"}},
                                  c.firstReset,
                                  spineKeys(),
                                  {{"SpineDataFlag_alpha", "false"}},
                                  spineKeys(),
                                  kTail}));
        // The count is one for the bounds 1005 and 2147483647 alike, so it does not grow with the
        // number of passes.
        EXPECT_EQ(flushes, 1);
        engine::SettingsStore onDisk(h->settings().path());
        EXPECT_EQ(onDisk.getInt("SpineResetData"), 1000);
        EXPECT_FALSE(onDisk.getBool("SpineDataFlag_gamma", true));
        EXPECT_FALSE(onDisk.getBool("SpineDataFlag_", true));
    }
}

TEST(Launch, LanguageComesFromTheSettingsOnlyWhenTheLocalChoiceIsSet) {
    struct Case {
        bool writeChoice;
        bool isLocal;
        int expected;
    };
    // The second case stores 41 but leaves the choice off, so 13 is expected although a language
    // is there. The third writes neither key, as on a fresh install.
    for (const Case c : {Case{true, true, 41}, Case{true, false, 13}, Case{false, false, 13}}) {
        SCOPED_TRACE(testing::Message() << c.writeChoice << c.isLocal);
        auto h = makeGameHarness();
        if (c.writeChoice) {
            h->settings().setBool("IsLocalAppLanguage", c.isLocal);
            h->settings().setInt("MyMultiLanguageID", 41);
        }
        // No case expects -1, so a match shows that the launch wrote the value. Without this line
        // the 13 set by makeGameHarness would pass two of the cases.
        LanguageID = -1;
        ASSERT_TRUE(h->launch());
        EXPECT_EQ(LanguageID, c.expected);
    }
}

TEST(Launch, ScreenClassificationByExactWindowSize) {
    struct Case {
        engine::Size window;
        bool iphone6;
        engine::Size screen;
    };
    // Both dimensions have to match: 320 x 568 gives the 320 x 480 screen, while 320 x 569 falls
    // back to 768 x 1024. The fallback is portrait even for the landscape window of 1920 x 1080.
    const Case cases[] = {
        {{1080, 1920}, false, {768, 1024}}, {{768, 1024}, false, {768, 1024}},
        {{568, 320}, false, {480, 320}},    {{1136, 640}, false, {480, 320}},
        {{2208, 1242}, true, {480, 320}},   {{1334, 750}, true, {480, 320}},
        {{320, 568}, false, {320, 480}},    {{640, 1136}, false, {320, 480}},
        {{1242, 2208}, true, {320, 480}},   {{750, 1334}, true, {320, 480}},
        {{320, 569}, false, {768, 1024}},   {{1920, 1080}, false, {768, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << " x " << c.window.height);
        auto h = makeGameHarness({.framePixels = c.window, .launch = true});
        EXPECT_EQ(isIphone6, c.iphone6);
        EXPECT_EQ(My_ScreenSize, c.screen);
        EXPECT_EQ(GlobalSizeX, c.window.width);
        EXPECT_EQ(GlobalSizeY, c.window.height);
        // The tall-screen layout applies on every device.
        EXPECT_TRUE(isIphone5);
        EXPECT_EQ(I5_Height, 44);
        EXPECT_EQ(I5_Width, 44);
        EXPECT_FLOAT_EQ(btn_scale, 0.8f);
        // The design size is the same for all these windows; the frame size is what follows the
        // window.
        EXPECT_EQ(engine::Director::shared().winSize(), (engine::Size{768, 1024}));
        EXPECT_EQ(engine::Director::shared().frameSize(), c.window);
    }
}

TEST(Launch, ConfiguresTheEngineAndRunsTheFirstScene) {
    auto h = makeGameHarness();
    // Stats and interval get values other than the expected ones, so the checks below show that
    // the launch sets them itself.
    engine::Director::shared().setDisplayStats(true);
    engine::Director::shared().setAnimationInterval(0.5);
    ASSERT_TRUE(h->launch());
    const auto attrs = engine::Application::glContextAttrs();
    EXPECT_EQ(std::vector<int>({attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth,
                                attrs.stencil, attrs.multisamplingCount}),
              std::vector<int>({8, 8, 8, 8, 24, 8, 0}));
    EXPECT_FALSE(engine::Director::shared().isDisplayingStats());
    EXPECT_DOUBLE_EQ(engine::Director::shared().animationInterval(), 1.0 / 60);
    h->stepFrames(2);
    EXPECT_EQ(h->sceneName(), "SplashScreen");
    EXPECT_EQ(testHost().screens(), std::vector<std::string>{"Lumisette : SplashScreen"});
    // The language code goes to the bridge, which asks nothing of the host for it; the only
    // call is the splash hiding the more-apps control.
    EXPECT_EQ(testHost().methods(), std::vector<std::string>{"hideMore"});
    bool initLine = false;
    for (const auto& line : h->logs()) {
        initLine |= line.tag == "main" && line.priority == engine::LogPriority::Debug;
    }
    EXPECT_TRUE(initLine);
}

TEST(Launch, InitHookReplacesTheLauncherAfterTheNewOneExists) {
    auto h = makeGameHarness({.launch = true});
    auto* first = engine::Application::instance();
    ASSERT_NE(dynamic_cast<GameLauncher*>(first), nullptr);
    lumisette_native_init();
    auto* second = engine::Application::instance();
    EXPECT_NE(dynamic_cast<GameLauncher*>(second), nullptr);
    // Compares addresses alone, as the first launcher may be gone by now. They are bound to differ
    // if the second was allocated while the first existed; memory already freed could have been
    // handed out again.
    EXPECT_NE(second, first);
}

TEST(Launch, BackgroundSilencesAndForegroundRestoresOnlySwitchedOnChannels) {
    struct Case {
        int music, effects;
        float musicVolume, effectsVolume;
    };
    for (const Case c : {Case{1, 1, 1.0f, 1.0f}, Case{0, 1, 0.0f, 1.0f}, Case{1, 0, 1.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " effects " << c.effects);
        auto h = makeGameHarness({.launch = true});
        // Set after the launch, because makeGameHarness puts both switches to 1 before it.
        music = c.music;
        effects = c.effects;
        h->audio().playBackgroundMusic("1 main music.mp3");
        // Drops the record of the music starting, so the kinds collected below come from going to
        // the background and back.
        h->audio().clearRecords();
        h->background();
        EXPECT_TRUE(engine::Director::shared().isPaused());
        EXPECT_FLOAT_EQ(h->audio().effectsVolume(), 0.0f);
        EXPECT_FLOAT_EQ(h->audio().backgroundMusicVolume(), 0.0f);
        // Music is silenced by volume and goes on playing, which is why no PauseMusic may be
        // recorded; the effects are paused and resumed.
        EXPECT_TRUE(h->audio().isBackgroundMusicPlaying());
        const double before = h->time();
        h->stepFrames(3);
        EXPECT_DOUBLE_EQ(h->time(), before);
        h->foreground();
        EXPECT_FALSE(engine::Director::shared().isPaused());
        EXPECT_FLOAT_EQ(h->audio().backgroundMusicVolume(), c.musicVolume);
        EXPECT_FLOAT_EQ(h->audio().effectsVolume(), c.effectsVolume);
        std::vector<engine::AudioRecord::Kind> kinds;
        for (const auto& r : h->audio().records()) kinds.push_back(r.kind);
        using K = engine::AudioRecord::Kind;
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), K::PauseAllEffects), kinds.end());
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), K::ResumeAllEffects), kinds.end());
        EXPECT_EQ(std::find(kinds.begin(), kinds.end(), K::PauseMusic), kinds.end());
    }
}
