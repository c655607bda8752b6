/*
 * Builds a bare screen whose home button leads back to the level screen. createScene() wraps the
 * layer in a scene, and init() adds the button and a touch listener. A touch on the button sets a
 * flag and starts the fade, after which further touches are ignored.
 */
#include "menus/ActivityPlaceholder.h"

#include "input/EventListener.h"
#include "menus/Level_Screen.h"
#include "platform/GoogleAnalytics.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

engine::Scene* ActivityPlaceholder::createScene(const std::string& activity) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create(activity));
    return scene;
}

ActivityPlaceholder* ActivityPlaceholder::create(const std::string& activity) {
    auto* layer = new ActivityPlaceholder();
    layer->autorelease();
    // The name must be set before init(), which reads it for the analytics screen name.
    layer->setName(activity);
    layer->init();
    return layer;
}

bool ActivityPlaceholder::init() {
    Layer::init();
    GoogleAnalytics::sendScreen("Lumisette : ActivityPlaceholder " + name());
    home = createSprite(this, "home.png", 62 * designScaleX(), 1042 * designScaleY(), 20);
    touchListener = engine::TouchOneByOneListener::create();
    touchListener->onTouchBegan = [this](const engine::Touch& t) { return onTouchesBegan(t); };
    Director::shared().eventDispatcher().addListenerWithSceneGraphPriority(touchListener.get(),
                                                                           this);
    return true;
}

bool ActivityPlaceholder::onTouchesBegan(const engine::Touch& touch) {
    // The fade leaves this layer alive for a moment, so the flag stops a second tap from replacing
    // the scene twice.
    if (leaving || !home->boundingBox().containsPoint(convertToNodeSpace(touch.location))) {
        return true;
    }
    leaving = true;
    TapSound();
    Director::shared().replaceScene(
        engine::TransitionFade::create(0.1f, Level_Screen::createScene()));
    return true;
}
