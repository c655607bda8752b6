// createSprite, the design scale, the tap sound and the scale pulses.

#include <gtest/gtest.h>

#include <set>

#include "Harness.h"
#include "LayerTestApp.h"
#include "app/AppGlobals.h"
#include "audio/AudioRecord.h"
#include "audio/RecordingAudio.h"
#include "render/Texture.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"

using lumisette::test::Harness;
using lumisette::test::HarnessOptions;
using lumisette::test::layerTestApp;

namespace {

// Checks the toolkit helpers that place sprites, play cues and animate nodes, by running them in a
// simulated window and reading back the result. Each test builds its own Harness at a chosen
// window size, and most put a sprite on the scene's first child and call one helper on it. Sound
// tests then read the recorded audio calls, while animation tests advance time by hand and check
// scale, position and the number of running actions. The window size matters throughout, because
// the resting scale of the pulses comes from it: 1 at 768x1024 and 2 at 1536x2048.
HarnessOptions window(float w, float h) {
    return lumisette::test::layerTestWindow(w, h);
}

// Takes the scene's first child as the parent for test sprites. The scene must already have a
// child, since front() on an empty container is undefined.
engine::Node* layerOf(Harness& h) {
    return h.scene()->children().front();
}

// One window size with the scale factors expected for it on each axis.
struct WindowCase {
    float w, h;
    float factorX, factorY;
};

class DesignScale : public ::testing::TestWithParam<WindowCase> {};

TEST_P(DesignScale, CreateSpritePlacesAndScalesByTheWindow) {
    const WindowCase c = GetParam();
    Harness h(window(c.w, c.h));
    engine::Node* layer = layerOf(h);

    engine::Sprite* sprite = createSprite(layer, "LV_spa.png", engine::Vec2{100, 200});

    EXPECT_FLOAT_EQ(designScaleX(), c.factorX);
    EXPECT_FLOAT_EQ(designScaleY(), c.factorY);
    ASSERT_EQ(sprite->parent(), layer);
    EXPECT_EQ(sprite->fileName(), "LV_spa.png");
    EXPECT_EQ(sprite->position(), (engine::Vec2{100, 200}));
    EXPECT_FLOAT_EQ(sprite->scaleX(), c.factorX);
    EXPECT_FLOAT_EQ(sprite->scaleY(), c.factorY);
    EXPECT_EQ(sprite->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->localZOrder(), 0);
}

// The square case shows that one factor serves both axes: the width matches the design's 768, yet
// x is also scaled by 768/1024 = 0.75. Landscape keeps a factor of 1 because its sides are the
// design's, swapped.
INSTANTIATE_TEST_SUITE_P(Windows, DesignScale,
                         ::testing::Values(WindowCase{768, 1024, 1, 1},          // the design size
                                           WindowCase{1024, 768, 1, 1},          // landscape
                                           WindowCase{1536, 2048, 2, 2},         // twice the design
                                           WindowCase{768, 768, 0.75f, 0.75f}),  // square
                         [](const auto& info) {
                             // The int casts matter: to_string on a float gives "768.000000", and
                             // a dot is not allowed in a test name. Names must also be unique, so
                             // the same size cannot be listed twice.
                             return std::to_string(int(info.param.w)) + "x" +
                                    std::to_string(int(info.param.h));
                         });  // square

TEST(CreateSprite, EveryOverloadPlacesAtItsPointAndZOrder) {
    Harness h(window(768, 1024));
    engine::Node* layer = layerOf(h);
    engine::Texture* texture = engine::Director::shared().textureLoader().addImage("LV_spa.png");
    ASSERT_NE(texture, nullptr);

    struct Made {
        engine::Sprite* sprite;
        engine::Vec2 position;
        int z;
    };
    const Made made[] = {
        {createSprite(layer, "LV_spa.png", engine::Vec2{1, 2}), {1, 2}, 0},
        {createSprite(layer, "LV_spa.png", engine::Vec2{3, 4}, 7), {3, 4}, 7},
        {createSprite(layer, "LV_spa.png", 5.0f, 6.0f), {5, 6}, 0},
        {createSprite(layer, "LV_spa.png", 7.0f, 8.0f, -3), {7, 8}, -3},
        {createSprite(layer, texture, 9.0f, 10.0f, 12), {9, 10}, 12},
    };
    for (const Made& m : made) {
        EXPECT_EQ(m.sprite->parent(), layer);
        EXPECT_EQ(m.sprite->position(), m.position);
        EXPECT_EQ(m.sprite->localZOrder(), m.z);
        EXPECT_EQ(m.sprite->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    }
    // Index 4 is the row built from a texture instead of a file name; inserting a row above it
    // shifts this index.
    EXPECT_EQ(made[4].sprite->texture(), texture);
}

// A failed load must still return a sprite at the requested point, so callers can use the result
// without a null check. Its empty bounding box is what shows that no picture was found.
TEST(CreateSprite, MissingPictureStillGivesAPlacedSprite) {
    Harness h(window(768, 1024));
    engine::Sprite* sprite = createSprite(layerOf(h), "no such picture.png", 10.0f, 20.0f, 3);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->position(), (engine::Vec2{10, 20}));
    EXPECT_TRUE(sprite->boundingBox().size.empty());
}

TEST(TapSound, PlaysTheButtonEffectOnceEvenWithEffectsSwitchedOff) {
    Harness h(window(768, 1024));
    effects = 0;  // muting goes through the volume, not this switch
    TapSound();
    // The switch is a global that outlives this test, so it is put back before the assertions; a
    // failing ASSERT_EQ returns at once and would skip a later reset.
    effects = 1;

    const auto& records = h.audio().records();
    ASSERT_EQ(records.size(), 1u);
    const engine::AudioRecord& r = records.front();
    EXPECT_EQ(r.kind, engine::AudioRecord::Kind::PlayEffect);
    EXPECT_EQ(r.file, "Other button.mp3");
    EXPECT_FALSE(r.loop);
    EXPECT_FLOAT_EQ(r.pitch, 1.0f);
    EXPECT_FLOAT_EQ(r.pan, 0.0f);
    EXPECT_FLOAT_EQ(r.gain, 1.0f);
}

TEST(SoundCues, EachPlaysItsFileOnce) {
    Harness h(window(768, 1024));
    TapButtonSound();
    PopupOpenSound();
    PopupCloseSound();
    PutSound();
    ToolEntrySound();
    // Comparing whole vectors checks the order of the cues and that none plays twice, as well as
    // the file names.
    EXPECT_EQ(
        h.effectsPlayed(),
        (std::vector<std::string>{"tap button.mp3", "window pop up open.mp3",
                                  "window pop up close.mp3", "put sound.mp3", "tool entry.mp3"}));
    for (const auto& r : h.audio().records()) EXPECT_FALSE(r.loop) << r.file;
}

TEST(SoundCues, SparkleDrawsAmongTheFourSparkles) {
    Harness h(window(768, 1024));
    // With four equally likely files, the chance that 64 draws miss one of them is about 4 ×
    // 0.75^64, or 4 in 100 million, so the exact set comparison below is practically stable.
    for (int i = 0; i < 64; ++i) PlaySparkle();
    const auto played = h.effectsPlayed();
    EXPECT_EQ(played.size(), 64u);
    EXPECT_EQ(std::set<std::string>(played.begin(), played.end()),
              (std::set<std::string>{"Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3",
                                     "Sparkle 5.mp3"}));
}

TEST(ScaleInOutEffectOnce, PulsesToTheBaseInFourTenthsOfASecond) {
    Harness h(window(768, 1024));
    engine::Sprite* node = createSprite(layerOf(h), "LV_spa.png", 100.0f, 100.0f);
    // Starts away from the base, so ending at 1.0 proves that the pulse settles at the window's
    // scale and not at the scale the node had before.
    node->setScale(0.5f);

    ScaleInOutEffectOnce(node);
    ASSERT_NE(node->getActionByTag(kPulseActionTag), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1);

    h.step(0.2);
    EXPECT_NEAR(node->scaleX(), 1.1f, 1e-4);
    EXPECT_NEAR(node->scaleY(), 1.1f, 1e-4);
    // Time stands at 0.2 s here. At 60 frames a second, 11 frames reach about 0.383 s and the
    // twelfth reaches 0.4 s, which pins the end of the pulse to a single frame.
    h.stepFrames(11);
    EXPECT_EQ(node->numberOfRunningActions(), 1);  // still busy just before 0.4 s
    h.stepFrames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(node->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node->scaleY(), 1.0f);
}

TEST(ScaleInOutEffectOnce, BaseFollowsTheWindowAndTwoTapsRunTwoPulses) {
    Harness h(window(1536, 2048));
    engine::Sprite* node = createSprite(layerOf(h), "LV_spa.png", 100.0f, 100.0f);

    ScaleInOutEffectOnce(node);
    h.step(0.1);
    ScaleInOutEffectOnce(node);  // no check for a running pulse
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    // The first pulse spans 0 to 0.4 s and the second 0.1 to 0.5 s. This step reaches 0.4 s, so
    // just one is left, and the next step ends it.
    h.step(0.3);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    h.step(0.1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(node->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->scaleY(), 2.0f);
}

TEST(ScaleInOutEffect, EndlessPulseKeepsRunningUnderItsTag) {
    Harness h(window(768, 1024));
    engine::Sprite* node = createSprite(layerOf(h), "LV_spa.png", 100.0f, 100.0f);
    ScaleInOutEffect(node);
    h.step(0.5);
    EXPECT_NEAR(node->scaleX(), 1.1f, 1e-4);
    // Brings the total to 11.0 s. One cycle takes a second, peaking at its half, so a whole number
    // of cycles is back at the base.
    h.step(10.5);
    EXPECT_NEAR(node->scaleX(), 1.0f, 1e-4);
    EXPECT_NE(node->getActionByTag(kPulseActionTag), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

// The delayed overload adds 0.1 to each axis instead of multiplying: 0.5 becomes 0.6, where a
// factor of 1.1 would give 0.55. Unequal starting scales show that each axis keeps its own base.
TEST(ScaleInOutEffect, DelayedPulseStartsFromTheCurrentScalesAndOnlyOnce) {
    Harness h(window(768, 1024));
    engine::Sprite* node = createSprite(layerOf(h), "LV_spa.png", 100.0f, 100.0f);
    node->setScale(0.5f, 0.7f);

    ScaleInOutEffect(node, 1.0f);
    ScaleInOutEffect(node, 0.0f);  // a 5556 action runs already: nothing
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    h.step(1.0);
    EXPECT_FLOAT_EQ(node->scaleX(), 0.5f);  // the delay
    h.step(0.5);
    EXPECT_NEAR(node->scaleX(), 0.6f, 1e-3);
    EXPECT_NEAR(node->scaleY(), 0.8f, 1e-3);
    h.step(0.5);
    EXPECT_NEAR(node->scaleX(), 0.5f, 1e-3);
    h.step(5.0);
    EXPECT_NE(node->getActionByTag(kPulseActionTag), nullptr);
    // The pulse found by its tag still blocks a new one after several cycles, not just during the
    // delay.
    ScaleInOutEffect(node, 0.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

// The doubled window makes the base 2, so a pop that settled at a fixed scale of 1 would fail
// here.
TEST(TapEffect, PopsUnderItsTagAndSettlesAtTheBase) {
    Harness h(window(1536, 2048));
    engine::Sprite* node = createSprite(layerOf(h), "LV_spa.png", 100.0f, 100.0f);
    TapEffect(node);
    EXPECT_NE(node->getActionByTag(kTapEffectActionTag), nullptr);
    h.step(0.4);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(node->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->scaleY(), 2.0f);
}

TEST(MoveEffects, MoveToPositionArrivesOneSecondAfterTheDelay) {
    Harness h(window(768, 1024));
    engine::Sprite* node = createSprite(layerOf(h), "LV_spa.png", 100.0f, 100.0f);
    MoveToPositionEffect(node, {300, 400}, 0.5f);
    EXPECT_NE(node->getActionByTag(kMoveEffectActionTag), nullptr);
    h.step(0.5);
    EXPECT_EQ(node->position(), (engine::Vec2{100, 100}));
    h.step(1.0);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(node->position(), (engine::Vec2{300, 400}));
}

TEST(MoveEffects, ToolGoesBackThenOffScreenAndItsStandShows) {
    Harness h(window(768, 1024));
    engine::Node* layer = layerOf(h);
    engine::Sprite* tool = createSprite(layer, "LV_spa.png", 500.0f, 500.0f);
    engine::Sprite* stand = createSprite(layer, "LV_spa.png", 200.0f, 100.0f);
    stand->setVisible(false);

    ToolBackToPositionEffect(tool, stand, {200, 100}, 0.3f);
    EXPECT_NE(tool->getActionByTag(kMoveEffectActionTag), nullptr);
    // The 0.3 s delay and one-second move end at 1.3 s, so this stops 0.1 s short. The tool is
    // already within 5 of its target, where a linear move from 500 to 200 would still be at 230,
    // so the motion must slow towards its end.
    h.step(1.2);
    EXPECT_FALSE(stand->isVisible());
    EXPECT_NEAR(tool->position().x, 200, 5);
    h.step(0.1);
    // On arrival the tool is parked far outside the window and the stand appears in its place.
    // Both happen in the same step, so the two are not seen together at rest.
    EXPECT_EQ(tool->position(), (engine::Vec2{200000, 200000}));
    EXPECT_TRUE(stand->isVisible());
    EXPECT_EQ(tool->numberOfRunningActions(), 0);
    EXPECT_EQ(stand->numberOfRunningActions(), 0);
}

}  // namespace
