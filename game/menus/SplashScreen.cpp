/*
 * Shows the splash picture for a second, then makes the platform's advertising calls and replaces
 * the scene with the main screen. In the meantime it requests the main screen's pictures and keeps
 * the references in the layer. A second route to the same step waits for a stored flag instead of
 * the fixed second.
 */
#include "menus/SplashScreen.h"

#include "io/SettingsStore.h"
#include "menus/Main_Scren.h"
#include "nodes/Label.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

engine::Scene* SplashScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

SplashScreen* SplashScreen::create() {
    auto* layer = new SplashScreen();
    layer->autorelease();
    layer->init();
    return layer;
}

bool SplashScreen::init() {
    Layer::init();
    demoClass::ZentPromotion_HideMoreButton();
    GoogleAnalytics::sendScreen("Lumisette : SplashScreen");

    const engine::Size win = Director::shared().winSize();
    m_splash = createSprite(this, "Splash.png", win.width * 0.5f, win.height * 0.5f, 0);

    // Kept, but never shown.
    engine::Label* loading = engine::Label::create("Loading...", "Arial Rounded MT Bold", 50);
    loading->setColor(engine::colors::black);
    loading->setPosition(win.width * 0.5f, 150);
    addChild(loading);
    loading->setOpacity(0);

    scheduleOnce([this](float dt) { RunMyScene(dt); }, 1.0f, "RunMyScene");
    // After the first frame, so that the start-up waits for the splash's picture alone: the
    // workers decode the main screen's while the splash shows, and its frames upload them.
    scheduleOnce(
        [this](float) { m_mainScreenPictures = askForPictures(Main_Scren::entryPictures()); }, 0.0f,
        "MainScreenPictures");
    return true;
}

void SplashScreen::RunMyScene(float) {
    demoClass::Initialize_AdmobBanner();
    demoClass::LoadZentPromotion();
    // The main screen is built while this layer still exists, so the pictures in
    // `m_mainScreenPictures` are still held when its sprites are created.
    Director::shared().replaceScene(Main_Scren::createScene());
}

// Returns without effect until the flag is set. It then clears and flushes the flag, so that the
// next run does not find it still set, and stops its own polling. The key passed to unschedule()
// must match the one the caller scheduled it under.
void SplashScreen::CheckOBB(float) {
    engine::SettingsStore& settings = Director::shared().settings();
    if (!settings.getBool("isObbLoaded")) return;
    settings.setBool("isObbLoaded", false);
    settings.flush();
    unschedule("CheckOBB");
    scheduleOnce([this](float dt) { RunMyScene(dt); }, 0.5f, "RunMyScene");
}
