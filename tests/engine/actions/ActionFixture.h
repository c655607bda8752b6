#pragma once

#include <gtest/gtest.h>

#include "actions/Actions.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace engine::testing {

/// A running scene to put nodes on, and a virtual clock of 1/60 s ticks. Nodes on the scene
/// are running, so their actions start unpaused.
class ActionFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        setStderrLogging(false);
        Director::shared().runWithScene(Scene::create());
        m_scene = Director::shared().runningScene();
    }
    void TearDown() override { Director::shared().reset(); }

    Node* addNode() {
        Node* node = Node::create();
        m_scene->addChild(node);
        return node;
    }
    static void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::shared().mainLoop(kFrame);
    }
    /// Ticks until `node` runs no action; the number of ticks that took, or -1 past `limit`.
    static int ticksUntilIdle(const Node& node, int limit = 10000) {
        for (int ticks = 1; ticks <= limit; ++ticks) {
            tick();
            if (node.numberOfRunningActions() == 0) return ticks;
        }
        return -1;
    }

    Scene* m_scene = nullptr;
};

}  // namespace engine::testing
