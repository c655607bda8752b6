/*
 * Shows a splash picture with a play button, in a portrait or landscape arrangement chosen from
 * the window's shape, and moves to the main screen when the button is tapped. Setting up the layer
 * works out the scale factors first, then places the sprites with them and attaches the touch
 * listener. Touches are converted to layer space, and only the end of a touch on the button has an
 * effect. The event dispatcher is shared between scenes: it is turned on during setup and off
 * again on leaving.
 */
#include "menus/SplashActivity.h"

#include "app/AppGlobals.h"
#include "audio/AudioEngine.h"
#include "input/EventListener.h"
#include "menus/Main_Scren.h"
#include "platform/GoogleAnalytics.h"
#include "platform/demoClass.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

engine::Scene* SplashActivity::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

// The layer is autoreleased, so it must be added to a parent to stay alive, as createScene does.
SplashActivity* SplashActivity::create() {
    auto* layer = new SplashActivity();
    layer->autorelease();
    layer->init();
    return layer;
}

bool SplashActivity::init() {
    Layer::init();
    isMainScreen = true;
    Director::shared().eventDispatcher().setEnabled(true);
    winSize = Director::shared().winSize();
    demoClass::ZentPromotion_HideMoreButton();
    GoogleAnalytics::sendScreen("Lumisette : SplashActivity");

    const float W = winSize.width, H = winSize.height;
    auto place = [this](engine::Sprite* sprite) {
        sprite->setScaleX(scaleFactorX);
        sprite->setScaleY(scaleFactorY);
        addChild(sprite);
    };
    auto show = [&](const char* picture, engine::Vec2 playAt) {
        m_nodes.splash = engine::Sprite::create(picture);
        m_nodes.splash->setPosition(W * 0.5f, H * 0.5f);
        place(m_nodes.splash);
        m_nodes.play = engine::Sprite::create("play_portrait.png");
        m_nodes.play->setPosition(playAt);
        place(m_nodes.play);
    };
    // The factors must be set before show(), because place() reads them. A 1536 x 2048 window
    // gives 2 and 2, with the button at (796, 354). A square window takes neither branch and
    // leaves both node pointers null.
    if (H > W) {
        scaleFactorX = W / 768;
        scaleFactorY = H / 1024;
        // Both coordinates of the play button follow the width: (398, 177) at the design size.
        show("splash_trevalo_portarit.png", {W / 768 * 398, W / 1024 * 236});
    } else if (W > H) {
        // Landscape uses a 1024 x 768 design, and here the button's y follows the height: 2048 x
        // 1536 puts it at (1076, 406).
        scaleFactorX = W / 1024;
        scaleFactorY = H / 768;
        show("splash_trevalo_landscape.png", {W / 1024 * 538, H / 768 * 203});
    }

    touchListener = engine::TouchOneByOneListener::create();
    touchListener->onTouchBegan = [this](const engine::Touch& t) { return onTouchesBegan(t); };
    touchListener->onTouchMoved = [this](const engine::Touch& t) { onTouchesMoved(t); };
    touchListener->onTouchEnded = [this](const engine::Touch& t) { onTouchesEnded(t); };
    Director::shared().eventDispatcher().addListenerWithSceneGraphPriority(touchListener.get(),
                                                                           this);
    scheduleOnce([this](float) { EnabledKeyBack(); }, 1.0f, "EnabledKeyBack");
    return true;
}

// Returning true claims the touch; a one-by-one listener receives the move and end events only for
// touches it has claimed.
bool SplashActivity::onTouchesBegan(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    return true;
}

void SplashActivity::onTouchesMoved(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
}

void SplashActivity::onTouchesEnded(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    // The null check covers the square window. The bounding box is in the parent's space, which is
    // this layer's, so `location` can be compared with it directly.
    if (!m_nodes.play || !m_nodes.play->boundingBox().containsPoint(location)) return;
    Director::shared().eventDispatcher().setEnabled(false);
    Director::shared().audio().playEffect("Other button.mp3", false, 1.0f, 0.0f, 1.0f);
    Director::shared().replaceScene(Main_Scren::createScene());
}

void SplashActivity::EnabledKeyBack() {
    // A second call finds the key listener present and does not attach another.
    if (input.keys()) return;
    input.listenForKeys(this);
}

void SplashActivity::onKeyReleased(engine::KeyCode) {}
