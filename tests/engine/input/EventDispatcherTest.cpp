/*
 * Sends touches and keys through the Director and checks which listeners hear them and in what
 * order. The fixture runs a fresh scene for each test, and its listeners append to `heard`, so one
 * vector comparison checks both who was called and when. The cases cover scene order, claiming and
 * swallowing, the global switch, transitions, disabled or detached listeners, and removal in the
 * middle of a dispatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "input/EventDispatcher.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/TransitionFade.h"

using namespace engine;

namespace {

// The Director is shared by the whole process, so it is reset both before and after a test;
// otherwise scenes and listeners would leak from one test into the next.
struct DispatcherTest : ::testing::Test {
    Director& d = Director::shared();
    EventDispatcher& dispatcher = d.eventDispatcher();
    Scene* scene = nullptr;
    std::vector<std::string> heard;

    void SetUp() override {
        d.reset();
        d.setFrameSize({768, 1024});
        scene = Scene::create();
        d.runWithScene(scene);
    }
    void TearDown() override { d.reset(); }

    // Registers a listener that logs "<name> began" and "<name> ended". `claims` is what the began
    // handler returns, and a listener that returns false gets no ended call. The name is captured
    // by value because the handlers run after this call has returned.
    TouchOneByOneListener* oneByOne(Node* node, const std::string& name, bool claims,
                                    bool swallows) {
        auto* l = TouchOneByOneListener::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](const Touch&) {
            heard.push_back(name + " began");
            return claims;
        };
        l->onTouchEnded = [this, name](const Touch&) { heard.push_back(name + " ended"); };
        dispatcher.addListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // One whole touch under a single id. The handlers don't look at the position, so order and
    // claims alone decide who hears it.
    void tap() {
        d.handleTouch(TouchPhase::Began, 0, {100, 100});
        d.handleTouch(TouchPhase::Ended, 0, {100, 100});
    }
};

}  // namespace

TEST_F(DispatcherTest, TopmostNodeHearsFirst) {
    Node* back = Node::create();
    Node* front = Node::create();
    Node* frontChild = Node::create();
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    front->addChild(frontChild, -1);  // drawn before its parent
    oneByOne(back, "back", false, false);
    oneByOne(frontChild, "frontChild", false, false);
    oneByOne(front, "front", false, false);
    tap();
    // The reverse of drawing order: back (1) is drawn first, then frontChild (-1 inside front),
    // then front itself. Registration order would have put back first.
    EXPECT_EQ(heard, (std::vector<std::string>{"front began", "frontChild began", "back began"}));
}

TEST_F(DispatcherTest, SwallowedTouchStopsThereAndSkipsAllAtOnce) {
    Node* back = Node::create();
    Node* front = Node::create();
    scene->addChild(back, 0);
    scene->addChild(front, 1);
    oneByOne(back, "back", true, false);
    oneByOne(front, "front", true, true);
    auto* all = TouchAllAtOnceListener::create();
    all->onTouchesBegan = [this](const std::vector<Touch>&) { heard.push_back("all began"); };
    dispatcher.addListenerWithSceneGraphPriority(all, scene);
    tap();
    // back would have claimed the touch too, but front swallowed it, so neither back nor the
    // all-at-once listener hears anything.
    EXPECT_EQ(heard, (std::vector<std::string>{"front began", "front ended"}));

    heard.clear();
    front->removeFromParent();
    tap();
    // With front gone, back claims without swallowing. The all-at-once listener then hears the
    // same began, after the one-by-one listeners and before the touch ends.
    EXPECT_EQ(heard, (std::vector<std::string>{"back began", "all began", "back ended"}));
}

TEST_F(DispatcherTest, ClaimWithoutSwallowLetsLowerListenersHearToo) {
    Node* back = Node::create();
    Node* front = Node::create();
    scene->addChild(back, 0);
    scene->addChild(front, 1);
    oneByOne(back, "back", true, false);
    oneByOne(front, "front", true, false);
    tap();
    // Both claimed, so both get the ended call, again topmost first.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"front began", "back began", "front ended", "back ended"}));
}

TEST_F(DispatcherTest, GlobalSwitchSilencesTouchesAndKeys) {
    Node* n = Node::create();
    scene->addChild(n);
    oneByOne(n, "n", true, true);
    auto* keys = KeyboardListener::create();
    keys->onKeyReleased = [this](KeyCode) { heard.push_back("key"); };
    dispatcher.addListenerWithSceneGraphPriority(keys, n);
    dispatcher.setEnabled(false);
    tap();
    d.handleKey(KeyCode::Back, false);
    EXPECT_TRUE(heard.empty());
    dispatcher.setEnabled(true);
    d.handleKey(KeyCode::Back, false);
    // A single "key" shows that input sent while the switch was off is dropped, not kept for
    // later.
    EXPECT_EQ(heard, (std::vector<std::string>{"key"}));
}

TEST_F(DispatcherTest, TransitionBlocksInputWithoutTouchingTheSwitch) {
    Scene* next = Scene::create();
    Node* n = Node::create();
    next->addChild(n);
    oneByOne(n, "n", true, true);
    d.replaceScene(TransitionFade::create(0.5f, next));
    // One frame puts the transition on stage, so the tap below lands in the middle of the fade.
    d.mainLoop(1.0f / 60);
    tap();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(dispatcher.isEnabled());
    // The 0.5 second fade is 30 frames at 1/60; with the frame above this makes 32, enough to
    // finish it and leave `next` running.
    for (int i = 0; i < 31; ++i) d.mainLoop(1.0f / 60);
    tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"n began", "n ended"}));
}

TEST_F(DispatcherTest, ListenersOfNodesOffStageOrDisabledHearNothing) {
    Node* off = Node::create();
    // No parent holds this node, so the test keeps its own reference until the release below.
    off->retain();
    oneByOne(off, "off", true, false);
    Node* on = Node::create();
    scene->addChild(on);
    TouchOneByOneListener* l = oneByOne(on, "on", true, false);
    l->setEnabled(false);
    tap();
    EXPECT_TRUE(heard.empty());
    off->release();
    AutoreleasePool::current().drain();  // the node dies, and its listener goes with it
    // The one left is the listener of `on`: disabling a listener silences it but does not
    // unregister it.
    EXPECT_EQ(dispatcher.listenerCount(), 1u);
}

TEST_F(DispatcherTest, HandlerRemovingALowerListenerMidDispatchIsSafe) {
    Node* back = Node::create();
    Node* front = Node::create();
    scene->addChild(back, 0);
    scene->addChild(front, 1);
    oneByOne(back, "back", true, false);
    auto* l = TouchOneByOneListener::create();
    l->onTouchBegan = [&](const Touch&) {
        back->removeFromParent();
        // Returning false lets the touch travel on, so it is the removal alone that keeps back
        // silent.
        return false;
    };
    dispatcher.addListenerWithSceneGraphPriority(l, front);
    tap();
    EXPECT_TRUE(heard.empty());
}
