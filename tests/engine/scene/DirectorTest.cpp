/*
 * Steps the shared Director by hand, mostly 1/60 s at a time, and checks when scene changes,
 * timers, fades, pausing and touches take effect. The fixture resets that one Director around each
 * test and installs an observer that logs the frame count and display name of a scene as it
 * enters. A typical test runs a scene, queues a timer or a replacement, then steps an exact number
 * of frames, so the tick on which something happens is part of what is checked. A different step
 * length would shift those counts.
 */
#include <gtest/gtest.h>

#include "input/EventListener.h"
#include "render/NullRenderer.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/TransitionFade.h"
#include "time/Action.h"

using namespace engine;

namespace {

// Gives a scene recognisable content: the observer is expected to report a scene holding just this
// layer as "NamedLayer".
class NamedLayer : public Layer {
public:
    static NamedLayer* create() {
        auto* l = new NamedLayer();
        l->autorelease();
        l->init();
        return l;
    }
};

Scene* sceneWithLayer() {
    Scene* s = Scene::create();
    s->addChild(NamedLayer::create());
    return s;
}

// Counts drawn frames by their beginFrame calls. The counter belongs to the test and has to
// outlive the renderer, which the Director owns once it is set.
class CountingRenderer final : public Renderer {
public:
    explicit CountingRenderer(int& frames) : m_frames(frames) {}
    void beginFrame(Size, Size, Color4F) override { ++m_frames; }
    void submit(const DrawState&, std::span<const Quad>) override {}
    void endFrame() override {}
    FrameStats lastFrameStats() const override { return {}; }

private:
    int& m_frames;
};

struct DirectorTest : ::testing::Test {
    Director& d = Director::shared();
    std::vector<std::pair<std::uint64_t, std::string>> entered;
    void SetUp() override {
        d.reset();
        d.setSceneObserver(
            [this](Scene& s) { entered.emplace_back(d.frameCount(), s.displayName()); });
    }
    void TearDown() override { d.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) d.mainLoop(1.0f / 60);
    }
};

}  // namespace

TEST_F(DirectorTest, ExactFitConvertsEachAxisOnItsOwn) {
    d.setFrameSize({1080, 1920});
    d.setDesignResolution({768, 1024});
    struct Case {
        Vec2 pixel, design;
    } cases[] = {
        {{0, 1920}, {0, 0}},
        {{1080, 0}, {768, 1024}},
        {{540, 960}, {384, 512}},
        {{270, 1440}, {192, 256}},
    };
    // Each axis has its own scale, 1080/768 = 1.40625 and 1920/1024 = 1.875, and y flips because
    // pixels count down from the top. Pixel (270, 1440) gives x = 270 / 1.40625 = 192 and y =
    // (1920 - 1440) / 1.875 = 256.
    for (const Case& c : cases) {
        const Vec2 p = d.pixelToDesign(c.pixel);
        EXPECT_NEAR(p.x, c.design.x, 1e-3);
        EXPECT_NEAR(p.y, c.design.y, 1e-3);
        const Vec2 back = d.designToPixel(c.design);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
    }
}

TEST_F(DirectorTest, PlainReplacementEntersInTheNextFrameAfterTheScheduler) {
    d.runWithScene(sceneWithLayer());
    ASSERT_EQ(entered.size(), 1u);
    Scene* second = sceneWithLayer();
    bool sawOldSceneInTimer = false;
    Scene* first = d.runningScene();
    first->scheduleOnce([&](float) { sawOldSceneInTimer = d.runningScene() == first; }, 0, "t");
    // This only queues the change, so the timer due in the next frame must still find the first
    // scene running.
    d.replaceScene(second);
    EXPECT_EQ(d.runningScene(), first);
    frames(1);
    EXPECT_TRUE(sawOldSceneInTimer);
    EXPECT_EQ(d.runningScene(), second);
    EXPECT_EQ(entered.back(), (std::pair<std::uint64_t, std::string>{1, "NamedLayer"}));
}

TEST_F(DirectorTest, AnUndrawnFrameStillRunsItsTimeTimersAndSceneChange) {
    int drawn = 0;
    d.setRenderer(std::make_unique<CountingRenderer>(drawn));
    d.runWithScene(sceneWithLayer());
    int fired = 0;
    d.runningScene()->scheduleOnce([&](float) { ++fired; }, 0.5f, "t");
    // Thirty steps of 1/60 s make up the 0.5 s delay, so the timer is due on the last of them.
    for (int i = 0; i < 30; ++i) d.mainLoop(1.0f / 60, false);
    EXPECT_EQ(fired, 1);
    Scene* second = sceneWithLayer();
    d.replaceScene(second);
    d.mainLoop(1.0f / 60, false);
    EXPECT_EQ(d.runningScene(), second);
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(d.frameCount(), 31u);
    EXPECT_NEAR(d.gameTime(), 31.0 / 60, 1e-5);
    d.mainLoop(1.0f / 60);
    EXPECT_EQ(drawn, 1);
    // The counting renderer refers to the local `drawn`, so it is replaced before that variable
    // goes out of scope.
    d.setRenderer(std::make_unique<NullRenderer>());
}

TEST_F(DirectorTest, FadeEntersAtItsStartBlocksInputAndEndsAfterItsDuration) {
    d.runWithScene(sceneWithLayer());
    Scene* next = sceneWithLayer();
    int timerFired = 0;
    next->scheduleOnce([&](float) { ++timerFired; }, 0.5f, "early");
    d.replaceScene(TransitionFade::create(1.0f, next));
    frames(1);
    EXPECT_EQ(entered.size(), 2u);  // entered when the fade started
    EXPECT_TRUE(next->isRunning());
    EXPECT_TRUE(d.eventDispatcher().isBlockedByTransition());
    EXPECT_TRUE(d.eventDispatcher().isEnabled());  // the game's switch is untouched
    frames(31);
    EXPECT_EQ(timerFired, 1);  // the new scene's timers run during the fade
    // This makes 60 frames in all, but the first one only started the fade, so 59/60 s of it have
    // passed. Frame 61 completes the second and hands over to the new scene.
    frames(28);
    EXPECT_NE(d.runningScene(), next);
    frames(1);
    EXPECT_EQ(d.runningScene(), next);
    EXPECT_FALSE(d.eventDispatcher().isBlockedByTransition());
    EXPECT_EQ(entered.size(), 2u);
}

TEST_F(DirectorTest, PausedLoopStopsTimeAndResumesWithoutAJump) {
    d.runWithScene(sceneWithLayer());
    int fired = 0;
    d.runningScene()->scheduleOnce([&](float) { ++fired; }, 0.5f, "t");
    frames(10);
    d.pause();
    frames(100);
    EXPECT_EQ(fired, 0);
    d.resume();
    // Ten ticks before the pause and 19 after it make 29, one short of 0.5 s; the 100 paused
    // frames count for nothing.
    frames(19);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(DirectorTest, SingleTouchUntilMultiTouchIsSwitchedOn) {
    d.setFrameSize({768, 1024});
    Scene* scene = sceneWithLayer();
    d.runWithScene(scene);
    std::vector<int> began;
    auto* l = TouchOneByOneListener::create();
    l->onTouchBegan = [&](const Touch& t) {
        began.push_back(t.id);
        return true;
    };
    d.eventDispatcher().addListenerWithSceneGraphPriority(l, scene->children().front());
    d.handleTouch(TouchPhase::Began, 0, {10, 10});
    // Finger 0 is still down, so this second touch never reaches the listener.
    d.handleTouch(TouchPhase::Began, 1, {20, 20});
    EXPECT_EQ(began, (std::vector<int>{0}));
    d.handleTouch(TouchPhase::Ended, 0, {10, 10});
    d.handleTouch(TouchPhase::Ended, 1, {20, 20});
    d.setMultipleTouchEnabled(true);
    d.handleTouch(TouchPhase::Began, 2, {10, 10});
    d.handleTouch(TouchPhase::Began, 3, {20, 20});
    EXPECT_EQ(began, (std::vector<int>{0, 2, 3}));
}
