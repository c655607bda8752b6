// The timed splash that the launch runs first, and the alternative splash with a play button.

#include <algorithm>
#include <string>
#include <vector>

#include "LayerTestApp.h"
#include "MenuScenes.h"
#include "io/SettingsStore.h"
#include "menus/Main_Scren.h"
#include "menus/SplashActivity.h"
#include "menus/SplashScreen.h"
#include "nodes/Label.h"
#include "render/TextureLoader.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"

using engine::Vec2;
using namespace menus_test;

namespace {

// Checks the two ways into the main screen: the timed splash of the launch, and a splash with a
// play button that picks its pictures by the window's shape. The harness steps the clock, so the
// tests can look at the scene on either side of a time limit. The timed splash must also request
// the main screen's pictures ahead, and can instead leave through CheckOBB once a stored setting
// reports the files.
TEST(Splash, TheLaunchShowsTheSplashForOneSecondThenTheMainScreenWithoutAFade) {
    auto h = launchedGame();
    auto* splash = running<SplashScreen>(*h);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->splash()->fileName(), "Splash.png");
    EXPECT_EQ(splash->splash()->position(), (Vec2{384, 512}));
    const engine::Label* loading = nullptr;
    for (engine::Node* n : h->allNodes()) {
        if (auto* label = dynamic_cast<engine::Label*>(n)) loading = label;
    }
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->string(), "Loading...");
    EXPECT_EQ(loading->opacity(), 0);
    EXPECT_EQ(loading->position(), (Vec2{384, 150}));

    std::vector<std::string> shown;
    while (h->time() < 1.0 + 2.0 / 60) {
        h->stepFrames(1);
        // Adds a name only when it changes, so the list gives the order of the scenes and not one
        // entry per frame.
        if (shown.empty() || shown.back() != h->sceneName()) shown.push_back(h->sceneName());
        EXPECT_EQ(dynamic_cast<engine::TransitionFade*>(h->scene()), nullptr);
        // Stops half a frame short of 1 s, so rounding in the clock cannot make the frame of the
        // change itself count as too early.
        if (h->time() < 1.0 - 1.0 / 120) {
            EXPECT_EQ(h->sceneName(), "SplashScreen") << h->time();
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"SplashScreen", "Main_Scren"}));
    const std::vector<std::string> methods = testHost().methods();
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(methods.front(), "hideMore");
}

// So that the workers decode them while the splash shows and the main screen's first frame
// only draws: every picture its sprites show on entry was asked for by then.
class SplashAsksAhead : public ::testing::TestWithParam<int> {};

TEST_P(SplashAsksAhead, ForEveryPictureTheMainScreenShowsAsItEnters) {
    auto h = launchedGame();
    // Set before the first frames run, so the splash can choose by it. The switches show different
    // pictures for on and off, hence one run with each value.
    music = effects = GetParam();
    h->stepFrames(2);
    ASSERT_EQ(h->sceneName(), "SplashScreen");
    // Taken while the splash is still up. A picture requested only by the main screen is not in
    // this list and fails below.
    const std::vector<std::string> asked = engine::Director::shared().textureLoader().names();
    h->stepUntil(1.0 + 2.0 / 60);
    ASSERT_EQ(h->sceneName(), "Main_Scren");
    int shown = 0;
    for (engine::Node* n : h->allNodes()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        // Sprites without a picture file have nothing to load.
        if (!sprite || sprite->fileName().empty()) continue;
        ++shown;
        EXPECT_TRUE(std::find(asked.begin(), asked.end(), sprite->fileName()) != asked.end())
            << sprite->fileName() << " was not asked for during the splash";
    }
    // Keeps the test from passing on an empty or half-built screen, where the loop would check
    // little or nothing.
    EXPECT_GE(shown, 9);
}

INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, SplashAsksAhead, ::testing::Values(1, 0));

TEST(Splash, CheckObbGoesOnHalfASecondAfterTheHostReportsItsFiles) {
    auto h = launchedGame();
    auto* splash = running<SplashScreen>(*h);
    ASSERT_NE(splash, nullptr);
    // Takes away the timed exit, which would otherwise leave after 1 s and hide what CheckOBB
    // does.
    splash->unschedule("RunMyScene");
    splash->CheckOBB(0);
    h->step(2.0);
    EXPECT_EQ(h->sceneName(), "SplashScreen");  // nothing reported yet

    h->settings().setBool("isObbLoaded", true);
    splash->CheckOBB(0);
    // A new store on the same path reads what was really saved. The default is true, so false can
    // only come from a stored value: the report is used up and written back.
    EXPECT_FALSE(engine::SettingsStore(h->settings().path()).getBool("isObbLoaded", true));
    // 0.467 s after the check the splash must still be there; four more frames bring it to 0.533
    // s, past the half second.
    h->step(0.5 - 2.0 / 60);
    EXPECT_EQ(h->sceneName(), "SplashScreen");
    h->step(4.0 / 60);
    EXPECT_EQ(h->sceneName(), "Main_Scren");
}

struct WindowCase {
    const char* name;
    engine::Size window;
    const char* splashPicture;  // empty: no sprites at all
    Vec2 play;
    Vec2 factors;
};

class AlternativeSplash : public ::testing::TestWithParam<WindowCase> {};

TEST_P(AlternativeSplash, PlacesItsPicturesByTheWindowShape) {
    const WindowCase c = GetParam();
    resetMenuGlobals();
    // The window size is given twice, for the frame and for the app's layout, so tap points and
    // node positions use the same units.
    auto h = lumisette::test::makeGameHarness(
        {.framePixels = c.window,
         .createApplication = lumisette::test::layerTestApp(c.window),
         .launch = true});
    // Replaces the timed splash that the launch has put on stage.
    enter(*h, SplashActivity::createScene());
    auto* splash = running<SplashActivity>(*h);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(isMainScreen);
    // Neither picture is chosen for a square window, so the screen has no button and must simply
    // stay as it is.
    if (*c.splashPicture == '\0') {
        EXPECT_EQ(splash->nodes().splash, nullptr);
        EXPECT_EQ(splash->nodes().play, nullptr);
        h->tap(c.window.width / 2, c.window.height / 2);  // nothing to hit, nothing breaks
        h->step(0.1);
        EXPECT_EQ(h->sceneName(), "SplashActivity");
        return;
    }
    ASSERT_NE(splash->nodes().play, nullptr);
    EXPECT_EQ(splash->nodes().splash->fileName(), c.splashPicture);
    EXPECT_EQ(splash->nodes().splash->position(), (Vec2{c.window.width / 2, c.window.height / 2}));
    EXPECT_EQ(splash->nodes().play->fileName(), "play_portrait.png");
    EXPECT_EQ(splash->nodes().play->position(), c.play);
    EXPECT_FLOAT_EQ(splash->nodes().play->scaleX(), c.factors.x);
    EXPECT_FLOAT_EQ(splash->nodes().play->scaleY(), c.factors.y);

    h->tap(10, 10);  // beside the button
    h->stepFrames(2);
    EXPECT_EQ(h->sceneName(), "SplashActivity");
    h->tap(c.play.x, c.play.y);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    // A single frame is enough because the change has no fade; a transition would still be running
    // here.
    h->stepFrames(1);
    EXPECT_EQ(h->sceneName(), "Main_Scren");
    EXPECT_EQ(dynamic_cast<engine::TransitionFade*>(h->scene()), nullptr);
}

// The large portrait is 768 by 1024 doubled, so the play point 398, 177 becomes 796, 354 and the
// button is scaled by 2. The square's zeros are never compared, as the test returns before it gets
// to them.
INSTANTIATE_TEST_SUITE_P(
    Windows, AlternativeSplash,
    ::testing::Values(
        WindowCase{"Portrait", {768, 1024}, "splash_trevalo_portarit.png", {398, 177}, {1, 1}},
        WindowCase{"Landscape", {1024, 768}, "splash_trevalo_landscape.png", {538, 203}, {1, 1}},
        WindowCase{
            "LargePortrait", {1536, 2048}, "splash_trevalo_portarit.png", {796, 354}, {2, 2}},
        WindowCase{"Square", {800, 800}, "", {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
