// The more-apps button: hidden until the host's flag and picture are both there, then a tap
// on it hands over to the host while the scene below still hears the touch.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Harness.h"
#include "LayerTestApp.h"
#include "input/EventListener.h"
#include "io/FileUtils.h"
#include "menus/MoreAppBTNCommon.h"
#include "platform/BridgeGlobals.h"
#include "platform/Host.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using lumisette::test::Harness;
using lumisette::test::HarnessOptions;
using lumisette::test::layerTestApp;

namespace {

// Puts the more-apps button over a bare scene and checks when it appears and who hears a tap. A
// recording host answers each static call as found and keeps its method name, while a listener on
// the scene's own layer counts the touches that get through. The button reads two bridge globals,
// a flag and a picture path; these outlive a test, so the fixture clears them before and after.
struct CallLog final : lumisette::Host {
    lumisette::HostValue callStatic(const lumisette::HostCall& call) override {
        methods.push_back(call.method);
        return {.found = true};
    }
    std::vector<std::string> methods;
};

HarnessOptions designWindow() {
    HarnessOptions options;
    options.createApplication = layerTestApp();
    return options;
}

class MoreAppButton : public ::testing::Test {
protected:
    MoreAppButton() {
        // Must come before the button is created, because its set-up already calls the host.
        lumisette::setHost(&host);
        isMoreAppShowFromService = false;
        MoreAppPath.clear();
        // Only a path so far. The file appears when a test calls writePicture().
        picture = h.dataDir() + "/more_button.png";

        // The scene's own listener, below the button layer.
        engine::Node* sceneLayer = h.scene()->children().front();
        auto* listener = engine::TouchOneByOneListener::create();
        // The comma counts the touch and then returns true, which claims it.
        listener->onTouchBegan = [this](const engine::Touch&) { return ++sceneTouches, true; };
        engine::Director::shared().eventDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                       sceneLayer);
        button = MoreAppBTNCommon::create();
        h.scene()->addChild(button, 100);
        button->button()->setPosition(708, 1004);  // where the owner scenes put it
    }
    ~MoreAppButton() override {
        // Unhooks the host while it still exists. Members are destroyed after this body, the
        // harness before the host because it is declared later.
        lumisette::setHost(nullptr);
        isMoreAppShowFromService = false;
        MoreAppPath.clear();
    }

    void writePicture() {
        // Any real picture will do, so one of the game's own is borrowed.
        const std::string asset =
            engine::Director::shared().fileUtils().fullPathForFilename("Loading_Loading.png");
        ASSERT_FALSE(asset.empty());
        // Without an overwrite option this throws if the target exists, so call it at most once in
        // a test.
        std::filesystem::copy_file(asset, picture);
    }
    int clicks() const {
        return int(
            std::count(host.methods.begin(), host.methods.end(), "MoreAppBTNOnClickListenerF"));
    }

    CallLog host;
    Harness h{designWindow()};
    std::string picture;
    int sceneTouches = 0;
    // Owned by the scene, which goes with the harness.
    MoreAppBTNCommon* button = nullptr;
};

TEST_F(MoreAppButton, SetUpTellsTheHostItIsNotTheHomeScreenAndHidesItsControl) {
    EXPECT_EQ(host.methods, (std::vector<std::string>{"mainScreenFalse", "hideMore"}));
    EXPECT_FALSE(button->button()->isVisible());
    EXPECT_EQ(button->button()->localZOrder(), 20);
    EXPECT_TRUE(h.logged("MoreAppBTNCommon"));
}

TEST_F(MoreAppButton, HiddenButtonCannotBeHitAndTheSceneGetsTheTap) {
    // Half a second gives the per-frame check ample chance to show the button by mistake.
    h.step(0.5);
    h.tap(708, 1004);
    EXPECT_FALSE(button->button()->isVisible());
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(h.logged("imgMoreAppBTN Touch"));
    EXPECT_EQ(sceneTouches, 1);
}

TEST_F(MoreAppButton, ShowsInTheFirstFrameAfterBothPathAndFlag) {
    writePicture();
    MoreAppPath = picture;
    h.step(1.0);
    EXPECT_FALSE(button->button()->isVisible());  // path without the flag

    isMoreAppShowFromService = true;
    // One frame is enough, as the button looks at the flag and path on each frame until it has its
    // picture.
    h.stepFrames(1);
    EXPECT_TRUE(button->button()->isVisible());
    EXPECT_EQ(button->button()->fileName(), picture);
    // An empty box could not be hit, so this has to hold for the tap below to mean anything.
    EXPECT_FALSE(button->button()->boundingBox().size.empty());

    h.tap(708, 1004);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(h.logged("imgMoreAppBTN Touch"));
    EXPECT_EQ(sceneTouches, 1);  // claimed, not swallowed
}

TEST_F(MoreAppButton, MissingFileKeepsItHiddenWhileTheCheckGoesOn) {
    isMoreAppShowFromService = true;
    MoreAppPath = picture;  // nothing there yet
    // Two seconds of failed lookups must not make the button give up; the next frame after the
    // file arrives shows it.
    h.step(2.0);
    EXPECT_FALSE(button->button()->isVisible());
    h.tap(708, 1004);
    EXPECT_EQ(clicks(), 0);

    writePicture();  // the host stores it later
    h.stepFrames(1);
    EXPECT_TRUE(button->button()->isVisible());
}

TEST_F(MoreAppButton, OnceShownItKeepsItsPictureWhenTheFlagDrops) {
    writePicture();
    MoreAppPath = picture;
    isMoreAppShowFromService = true;
    h.stepFrames(1);
    // Both conditions are taken away, so only what the button already holds can keep it visible.
    isMoreAppShowFromService = false;
    MoreAppPath.clear();
    h.step(0.5);
    EXPECT_TRUE(button->button()->isVisible());
    EXPECT_EQ(button->button()->fileName(), picture);
}

TEST_F(MoreAppButton, TapsElsewhereReachOnlyTheScene) {
    writePicture();
    MoreAppPath = picture;
    isMoreAppShowFromService = true;
    h.stepFrames(1);
    h.tap(100, 100);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(sceneTouches, 1);
}

TEST_F(MoreAppButton, TouchMethodSwitchesTheButtonOffForItsDelay) {
    writePicture();
    MoreAppPath = picture;
    isMoreAppShowFromService = true;
    h.stepFrames(1);

    // For 1 s the button ignores taps, yet the scene below still counts the one made at once.
    // After the second has passed the same tap reaches the host.
    button->Touch_Method(1.0f);
    h.tap(708, 1004);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(sceneTouches, 1);
    h.step(1.0);
    h.tap(708, 1004);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(MoreAppButton, EndOfTouchLogsItsPosition) {
    h.tap(12.5f, 40);
    // Six decimals, the way printf's %f writes a float.
    EXPECT_TRUE(h.logged("12.500000,40.000000"));
}

}  // namespace
