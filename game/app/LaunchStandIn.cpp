/*
 * Builds the scene in one pass: a layer is made, autoreleased and initialised, then becomes the
 * only child this code gives the new scene.
 */
#include "app/LaunchStandIn.h"

#include "platform/GoogleAnalytics.h"
#include "scene/Scene.h"

engine::Scene* LaunchStandIn::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(LaunchStandIn::create());
    return scene;
}

LaunchStandIn* LaunchStandIn::create() {
    auto* layer = new LaunchStandIn();
    layer->autorelease();
    layer->init();
    return layer;
}

bool LaunchStandIn::init() {
    Layer::init();
    GoogleAnalytics::sendScreen("Lumisette : LaunchStandIn");
    return true;
}
