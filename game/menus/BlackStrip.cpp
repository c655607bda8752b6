/*
 * Lays an empty sprite over a scene and follows touches without keeping them from other listeners.
 * Set-up places and scales the strip, schedules the first cue one second later and then attaches
 * the input helper. The touch handlers write their latest point, in the layer's own space, to a
 * single field.
 */
#include "menus/BlackStrip.h"

#include "audio/AudioEngine.h"
#include "input/EventListener.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

engine::Scene* BlackStrip::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

BlackStrip* BlackStrip::create() {
    auto* layer = new BlackStrip();
    layer->autorelease();
    layer->init();
    return layer;
}

bool BlackStrip::init() {
    Layer::init();
    const engine::Size win = Director::shared().winSize();

    // No picture is assigned: a letter-box bar would go here, above all scene content.
    m_strip = engine::Sprite::create();
    // The height scales with the window: at a vertical scale of 2 the strip's position is 140
    // points above the bottom edge.
    m_strip->setPosition(win.width * 0.5f, 70 * designScaleY());
    m_strip->setScaleX(designScaleX());
    m_strip->setScaleY(designScaleY());
    addChild(m_strip, 10000);

    scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");

    input.listen(this, 2.0f);
    return true;
}

// The strip has no voice of its own: both cues name no file, so nothing plays.
void BlackStrip::Start_Vocal() {
    playOnce("");
}

void BlackStrip::Entry_Sound() {
    playOnce("");
}

void BlackStrip::Tap_Sound() {
    playOnce("otherbutton.mp3");
}

void BlackStrip::EnableKeyBack() {
    input.enableKeyBack();
}

void BlackStrip::DisableKeyBack() {
    input.disableKeyBack();
}

void BlackStrip::Touch_Enable() {
    Director::shared().eventDispatcher().setEnabled(true);
}

void BlackStrip::Touch_Disable() {
    // The dispatcher belongs to the Director, not to this layer, so the listeners of other layers
    // fall silent as well until it is enabled again.
    Director::shared().eventDispatcher().setEnabled(false);
}

bool BlackStrip::onTouchesBegan(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    return true;  // claimed, not swallowed
}

void BlackStrip::onTouchesMoved(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
}

void BlackStrip::onTouchesEnded(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
}

void BlackStrip::onKeyReleased(engine::KeyCode key) {}
