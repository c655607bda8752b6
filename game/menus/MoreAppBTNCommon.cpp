/*
 * Puts up a promotion button once the host has supplied its picture, and passes taps on it to the
 * host bridge. init() adds an empty, hidden sprite and starts per-frame polling. update() gives
 * the sprite its picture as soon as both the flag and the file are there, then ends the polling.
 * The touch handlers and the switches that enable or disable them share one listener, which init()
 * creates, so the switches need init() to have run.
 */
#include "menus/MoreAppBTNCommon.h"

#include "base/Log.h"
#include "input/EventListener.h"
#include "io/FileUtils.h"
#include "platform/BridgeGlobals.h"
#include "platform/demoClass.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using engine::Director;

namespace {
constexpr const char* kLogTag = "MoreAppBTNCommon";
}

engine::Scene* MoreAppBTNCommon::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

MoreAppBTNCommon* MoreAppBTNCommon::create() {
    auto* layer = new MoreAppBTNCommon();
    layer->autorelease();
    layer->init();
    return layer;
}

bool MoreAppBTNCommon::init() {
    Layer::init();
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    demoClass::ZentPromotion_HideMoreButton();

    imgMoreAppBTN = engine::Sprite::create();
    // Parked far out until the owner scene sets the real position.
    imgMoreAppBTN->setPosition(10000, 10000);
    addChild(imgMoreAppBTN, 20);
    imgMoreAppBTN->setVisible(false);

    listener = engine::TouchOneByOneListener::create();
    listener->onTouchBegan = [this](const engine::Touch& t) { return onTouchesBegan(t); };
    listener->onTouchMoved = [this](const engine::Touch& t) { onTouchesMoved(t); };
    listener->onTouchEnded = [this](const engine::Touch& t) { onTouchesEnded(t); };
    Director::shared().eventDispatcher().addListenerWithSceneGraphPriority(listener.get(), this);
    engine::logDebug(kLogTag, "MoreAppBTNCommon init");
    scheduleUpdate();
    return true;
}

void MoreAppBTNCommon::update(float dt) {
    if (!isMoreAppShowFromService) return;
    // The empty path is ruled out first, so the file check runs only with a real name. Flag and
    // file may arrive in different frames, hence the fresh test on each call.
    if (MoreAppPath.empty() || !Director::shared().fileUtils().isFileExist(MoreAppPath)) return;
    imgMoreAppBTN->setTexture(MoreAppPath);
    imgMoreAppBTN->setVisible(true);
    // One picture per layer: a later change of MoreAppPath is not picked up.
    unscheduleUpdate();
}

bool MoreAppBTNCommon::onTouchesBegan(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    // A box without area holds no point: the picture-less button must not catch a tap at
    // its own position, where the rect's inclusive edges would meet.
    const engine::Rect box = imgMoreAppBTN->boundingBox();
    if (!box.size.empty() && box.containsPoint(location)) {
        engine::logDebug(kLogTag, "imgMoreAppBTN Touch");
        // Fires on touch-down, so sliding off the button afterwards does not cancel it.
        demoClass::MoreAppBTNOnClickListener(false);
    }
    // Claimed but not swallowed: the scene below hears the touch too.
    return true;
}

void MoreAppBTNCommon::onTouchesMoved(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
}

void MoreAppBTNCommon::onTouchesEnded(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    engine::logDebug(kLogTag, "%f,%f", location.x, location.y);
}

void MoreAppBTNCommon::EnableTouch() {
    listener->setEnabled(true);
}

void MoreAppBTNCommon::DisableTouch() {
    listener->setEnabled(false);
}

void MoreAppBTNCommon::Touch_Method(float delay) {
    DisableTouch();
    scheduleOnce([this](float) { EnableTouch(); }, delay, "EnableTouch");
}
