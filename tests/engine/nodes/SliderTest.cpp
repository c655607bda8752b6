#include "nodes/Slider.h"

#include <gtest/gtest.h>

#include "NodesTestSupport.h"
#include "input/EventListener.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using namespace engine;

namespace {

/// The game's hue slider: 0 to 6.8, dragging only within 0.2 to 6.5. The track is 200 × 20
/// points, the thumb 20 × 30, and the slider is centred at (384, 512).
class SliderTest : public NodesTest {
protected:
    void SetUp() override {
        NodesTest::SetUp();
        writePng("track.png", 200, 20);
        writePng("progress.png", 200, 20);
        writePng("thumb.png", 20, 30);
        slider = Slider::create({.track = "track.png",
                                 .progress = "progress.png",
                                 .thumb = "thumb.png",
                                 .minimum = 0,
                                 .maximum = 6.8f,
                                 .minimumAllowed = 0.2f,
                                 .maximumAllowed = 6.5f,
                                 .value = 0.2f});
        slider->setPosition(384, 512);
        slider->setValueChangedCallback([this](Slider* sender, float value) {
            EXPECT_EQ(sender, slider);
            reported.push_back(value);
        });
        scene()->addChild(slider);
        below = TouchOneByOneListener::create();
        below->onTouchBegan = [this](const Touch&) {
            ++belowBegan;
            return true;
        };
        Director::shared().eventDispatcher().addListenerWithSceneGraphPriority(below, scene());
    }

    Slider* slider = nullptr;
    TouchOneByOneListener* below = nullptr;
    std::vector<float> reported;
    int belowBegan = 0;
};

TEST_F(SliderTest, SetValueClampsToMinimumAndMaximumOnlyAndAlwaysReports) {
    const struct {
        float set, expected;
    } cases[] = {{3.0f, 3.0f}, {0.1f, 0.1f},  {6.7f, 6.7f},
                 {9.0f, 6.8f}, {-1.0f, 0.0f}, {0.0f, 0.0f}};  // the same value again still reports
    for (const auto& c : cases) {
        reported.clear();
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
        ASSERT_EQ(reported.size(), 1u) << c.set;
        EXPECT_FLOAT_EQ(reported[0], c.expected) << c.set;
    }
}

TEST_F(SliderTest, DraggingFollowsTheFingerWithinTheAllowedRange) {
    // The track runs from x = 284 (value 0) to x = 484 (value 6.8).
    touch(TouchPhase::Began, {334, 512});  // a quarter in
    EXPECT_TRUE(slider->isDragging());
    EXPECT_NEAR(slider->value(), 1.7f, 1e-4);
    touch(TouchPhase::Moved, {434, 530});  // three quarters, a little off the track
    EXPECT_NEAR(slider->value(), 5.1f, 1e-4);
    touch(TouchPhase::Moved, {700, 512});  // far past the end
    EXPECT_NEAR(slider->value(), 6.5f, 1e-4);
    touch(TouchPhase::Moved, {0, 512});
    EXPECT_NEAR(slider->value(), 0.2f, 1e-4);
    touch(TouchPhase::Ended, {0, 512});
    EXPECT_FALSE(slider->isDragging());
    EXPECT_EQ(reported.size(), 4u);
    EXPECT_EQ(belowBegan, 0);
}

TEST_F(SliderTest, ARotatedSliderFollowsAVerticalDrag) {
    // Rotated 90° clockwise the track's start is at the top: y = 612 is 0, y = 412 is 6.8.
    slider->setRotation(90);
    touch(TouchPhase::Began, {384, 562});
    EXPECT_NEAR(slider->value(), 1.7f, 1e-3);
    touch(TouchPhase::Moved, {384, 462});
    EXPECT_NEAR(slider->value(), 5.1f, 1e-3);
    touch(TouchPhase::Moved, {300, 462});  // sideways: same value
    EXPECT_NEAR(slider->value(), 5.1f, 1e-3);
    touch(TouchPhase::Ended, {300, 462});
    EXPECT_EQ(belowBegan, 0);

    // Beside the rotated track there is nothing to claim, though it is inside the unrotated
    // track's area.
    drag({{464, 512}});
    EXPECT_EQ(belowBegan, 1);
}

TEST_F(SliderTest, ClaimsTouchesOnTheTrackAndThumbOnlyWhileVisible) {
    const struct {
        const char* name;
        Vec2 at;
        bool visible;
        bool claimed;
    } cases[] = {
        {"track middle", {384, 512}, true, true},
        {"half a thumb before the start", {276, 512}, true, true},
        {"thumb above the track", {384, 526}, true, true},
        {"beyond the thumb", {384, 530}, true, false},
        {"past the end", {500, 512}, true, false},
        {"hidden", {384, 512}, false, false},
    };
    for (const auto& c : cases) {
        slider->setVisible(c.visible);
        belowBegan = 0;
        reported.clear();
        drag({c.at});
        EXPECT_EQ(belowBegan, c.claimed ? 0 : 1) << c.name;
        EXPECT_EQ(reported.empty(), !c.claimed) << c.name;
    }
}

// Scenes hide their slider by scale 0 and keep it visible: it must then take no touch at
// all, wherever the touch lands (a scale-0 node maps every point onto its origin).
TEST_F(SliderTest, AScaledAwaySliderClaimsNoTouchAnywhere) {
    slider->setScale(0);
    for (Vec2 at : {Vec2{384, 512}, Vec2{100, 100}, Vec2{700, 900}}) {
        belowBegan = 0;
        drag({at});
        EXPECT_EQ(belowBegan, 1) << at.x << ", " << at.y;
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(SliderTest, ProgressIsCutAtTheThumbWhichSitsAtTheValue) {
    slider->setValue(3.4f);  // half way
    EXPECT_NEAR(slider->thumbSprite()->position().x, 100, 1e-3);
    EXPECT_NEAR(slider->progressSprite()->textureRect().size.width, 100, 1e-3);
    EXPECT_NEAR(slider->progressSprite()->contentSize().width, 100, 1e-3);
    slider->setValue(6.8f);
    EXPECT_NEAR(slider->thumbSprite()->position().x, 200, 1e-3);
    EXPECT_NEAR(slider->progressSprite()->textureRect().size.width, 200, 1e-3);
    slider->setValue(0);
    EXPECT_NEAR(slider->thumbSprite()->position().x, 0, 1e-3);
    EXPECT_EQ(slider->progressSprite()->textureRect().size.width, 0);
}

TEST_F(SliderTest, SettersInTheScenesOrderGiveTheSameRanges) {
    Slider* other = Slider::create("track.png", "progress.png", "thumb.png");
    other->setPosition(384, 200);
    scene()->addChild(other);
    EXPECT_FLOAT_EQ(other->maximumValue(), 1);  // the default range is 0..1
    other->setMinimumValue(0);
    other->setMaximumValue(6.8f);
    EXPECT_FLOAT_EQ(other->maximumAllowedValue(), 6.8f);  // a new range resets the bounds
    other->setValue(0.2f);
    other->setMaximumAllowedValue(6.5f);
    other->setMinimumAllowedValue(0.2f);

    drag({{284, 200}, {600, 200}});
    EXPECT_NEAR(other->value(), 6.5f, 1e-4);
    other->setMaximumValue(3);  // a value beyond a lowered maximum comes down to it
    EXPECT_FLOAT_EQ(other->value(), 3);
    EXPECT_FLOAT_EQ(other->minimumValue(), 0);
}

TEST_F(SliderTest, AHandlerMayRemoveTheSlider) {
    slider->setValueChangedCallback([this](Slider* sender, float) { sender->removeFromParent(); });
    frames(1);  // the pool lets go of its reference: the scene's is the last
    drag({{384, 512}, {400, 512}});
    frames(1);
    EXPECT_TRUE(scene()->children().empty());
}

}  // namespace
