// The black strip: an empty strip near the bottom and listeners that take nothing from the
// scene below.

#include <gtest/gtest.h>

#include "Harness.h"
#include "LayerTestApp.h"
#include "input/EventListener.h"
#include "menus/BlackStrip.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using lumisette::test::Harness;
using lumisette::test::HarnessOptions;
using lumisette::test::layerTestApp;

namespace {

// Gives the harness options for a window of the given size; the tests build their harnesses from
// it, with 768 x 1024 as the size at which the strip's scale is 1.
HarnessOptions window(float w, float h) {
    return lumisette::test::layerTestWindow(w, h);
}

// What a face scene's layer hears, with its usual listeners.
struct SceneEars {
    int began = 0, moved = 0, ended = 0, allAtOnceBegan = 0, backKeys = 0;

    // Hooks three listeners to the layer, one per input kind. The lambdas keep a pointer to this
    // object, so it has to stay where it is for as long as touches and keys are sent; a copy
    // carries the counts but hears nothing.
    void attach(engine::Node* layer) {
        engine::EventDispatcher& dispatcher = engine::Director::shared().eventDispatcher();
        auto* oneByOne = engine::TouchOneByOneListener::create();
        oneByOne->setSwallowTouches(true);
        // The comma expression counts first and then yields true, whatever the count.
        oneByOne->onTouchBegan = [this](const engine::Touch&) { return ++began, true; };
        oneByOne->onTouchMoved = [this](const engine::Touch&) { ++moved; };
        oneByOne->onTouchEnded = [this](const engine::Touch&) { ++ended; };
        dispatcher.addListenerWithSceneGraphPriority(oneByOne, layer);
        auto* allAtOnce = engine::TouchAllAtOnceListener::create();
        allAtOnce->onTouchesBegan = [this](const std::vector<engine::Touch>&) { ++allAtOnceBegan; };
        dispatcher.addListenerWithSceneGraphPriority(allAtOnce, layer);
        auto* keys = engine::KeyboardListener::create();
        keys->onKeyReleased = [this](engine::KeyCode key) {
            if (key == engine::KeyCode::Back) ++backKeys;
        };
        dispatcher.addListenerWithSceneGraphPriority(keys, layer);
    }
};

// Plays one fixed script of input, so that two runs differ only in whether the strip is there. The
// script holds two touches, the drag and the tap, and two back keys, one on each side of the 2.5 s
// wait. The counts are returned by value, since the harness ends with the function.
SceneEars playScene(bool withStrip) {
    Harness h(window(768, 1024));
    SceneEars ears;
    // The ears go on the scene's first child before the strip is added, so they stand for the
    // layer below it.
    ears.attach(h.scene()->children().front());
    if (withStrip) h.scene()->addChild(BlackStrip::create(), 10000);

    h.backKey();  // before the strip's key listener is on
    h.drag({{100, 100}, {120, 130}, {150, 160}});
    h.step(2.5);
    h.backKey();     // after it
    h.tap(384, 70);  // on the strip's place
    return ears;
}

// The run without the strip is pinned to 2 touches and 2 back keys first. Without those numbers
// the comparisons would also hold if neither run heard anything.
TEST(BlackStrip, SceneHearsEveryTouchAndBackKeyAsWithoutIt) {
    const SceneEars without = playScene(false);
    const SceneEars with = playScene(true);
    EXPECT_EQ(without.began, 2);
    EXPECT_EQ(without.backKeys, 2);
    EXPECT_EQ(with.began, without.began);
    EXPECT_EQ(with.moved, without.moved);
    EXPECT_EQ(with.ended, without.ended);
    EXPECT_EQ(with.allAtOnceBegan, without.allAtOnceBegan);
    EXPECT_EQ(with.backKeys, without.backKeys);
}

TEST(BlackStrip, EmptyStripNearTheBottomScaledByTheWindow) {
    struct Case {
        float w, h;
        engine::Vec2 position;
        float scale;
    };
    // The second window is twice the first in both directions, so position and scale double with
    // it: 384 becomes 768, 70 becomes 140 and the scale goes from 1 to 2.
    for (const Case& c : {Case{768, 1024, {384, 70}, 1}, Case{1536, 2048, {768, 140}, 2}}) {
        Harness h(window(c.w, c.h));
        BlackStrip* layer = BlackStrip::create();
        h.scene()->addChild(layer, 10000);
        ASSERT_NE(layer->strip(), nullptr);
        EXPECT_EQ(layer->strip()->parent(), layer);
        EXPECT_EQ(layer->strip()->position(), c.position);
        EXPECT_FLOAT_EQ(layer->strip()->scaleX(), c.scale);
        EXPECT_FLOAT_EQ(layer->strip()->scaleY(), c.scale);
        EXPECT_EQ(layer->strip()->localZOrder(), 10000);
        EXPECT_TRUE(layer->strip()->boundingBox().size.empty());  // no picture: draws nothing
    }
}

TEST(BlackStrip, ItsCuesPlayNothingAudibleAndTheTapSoundItsFile) {
    Harness h(window(768, 1024));
    BlackStrip* layer = BlackStrip::create();
    h.scene()->addChild(layer, 10000);
    h.step(3.0);  // Start_Vocal at 1 s names no file
    // The loop also passes when nothing was recorded: it limits what a cue may name and does not
    // demand that one is played.
    for (const std::string& file : h.effectsPlayed()) EXPECT_EQ(file, "");
    layer->Tap_Sound();
    // Stops the test here if the list is empty, because back() on an empty vector is undefined.
    ASSERT_FALSE(h.effectsPlayed().empty());
    EXPECT_EQ(h.effectsPlayed().back(), "otherbutton.mp3");
}

// The ears sit on the scene's own layer and not on the strip, so a count of 0 shows that the
// switch reaches other nodes' listeners. The same tap after Touch_Enable brings the count to 1,
// which proves that the spot can be heard at all.
TEST(BlackStrip, TouchDisableSwitchesTheWholeDispatcher) {
    Harness h(window(768, 1024));
    SceneEars ears;
    ears.attach(h.scene()->children().front());
    BlackStrip* layer = BlackStrip::create();
    h.scene()->addChild(layer, 10000);

    layer->Touch_Disable();
    h.tap(100, 100);
    EXPECT_EQ(ears.began, 0);
    layer->Touch_Enable();
    h.tap(100, 100);
    EXPECT_EQ(ears.began, 1);
}

}  // namespace
