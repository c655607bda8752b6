/*
 * Puts up a minimal application that exercises launch, a scene, touch dispatch, sound and pausing.
 * Once createSmokeApplication has created the object, its launch callback sets the frame interval
 * and design size, then starts a scene holding one layer. That layer registers a touch listener,
 * through which a tap plays an effect and logs its position.
 */
#include "SmokeApplication.h"

#include "actions/Action.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "input/EventListener.h"
#include "scene/Application.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace lumisette {
namespace {

class SmokeLayer : public engine::Layer {
public:
    static SmokeLayer* create() {
        auto* layer = new SmokeLayer();
        layer->autorelease();
        layer->init();
        return layer;
    }

    // The callback captures nothing and reaches audio through the shared Director, so it holds no
    // pointer to the layer.
    bool init() override {
        Layer::init();
        auto* listener = engine::TouchOneByOneListener::create();
        listener->onTouchBegan = [](const engine::Touch& touch) {
            engine::Director::shared().audio().playEffect("Other button.mp3");
            engine::logDebug("smoke", "tap at %.1f %.1f", touch.location.x, touch.location.y);
            return true;
        };
        engine::Director::shared().eventDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                       this);
        return true;
    }
};

class SmokeApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director& director = engine::Director::shared();
        director.setAnimationInterval(1.0 / 60);
        director.setDesignResolution({768, 1024});
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(SmokeLayer::create());
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::shared().pause(); }
    void applicationWillEnterForeground() override { engine::Director::shared().resume(); }
};

}  // namespace

void createSmokeApplication() {
    // Deleting null does nothing, so this also works when there is no instance yet.
    delete engine::Application::instance();
    new SmokeApplication();
}

}  // namespace lumisette
