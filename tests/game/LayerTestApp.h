#pragma once

// A stand-in launch for tests of single layers: it runs one empty scene at the given design
// size, so a test adds the layer under test to it without going through the game's launch.

#include <functional>

#include "Harness.h"
#include "base/Size.h"
#include "scene/Application.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace lumisette::test {

class LayerTestApp : public engine::Application {
public:
    explicit LayerTestApp(engine::Size design) : m_design(design) {}
    bool applicationDidFinishLaunching() override {
        engine::Director& director = engine::Director::shared();
        director.setAnimationInterval(1.0 / 60);
        director.setDesignResolution(m_design);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::Layer::create());
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    engine::Size m_design;
};

/// For `HarnessOptions::createApplication`; the window in pixels matches the design size.
inline std::function<void()> layerTestApp(engine::Size design = {768, 1024}) {
    return [design] {
        delete engine::Application::instance();
        new LayerTestApp(design);
    };
}

/// Harness options for a window of w x h pixels running the stand-in at that design size.
inline HarnessOptions layerTestWindow(float w, float h) {
    HarnessOptions options;
    options.framePixels = {w, h};
    options.createApplication = layerTestApp({w, h});
    return options;
}

}  // namespace lumisette::test
