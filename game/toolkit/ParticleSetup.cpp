/*
 * Plays a delayed sound together with a particle burst. ResetParticle stores the kind and the
 * position and starts a one-shot timer; when it fires, ResetTimer reads the stored values and adds
 * a new emitter to the layer. Calling ResetTimer directly gives the burst at once, from the values
 * last stored.
 */
#include "toolkit/ParticleSetup.h"

#include "audio/AudioEngine.h"
#include "nodes/ParticleSystem.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

engine::Scene* ParticleSetup::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

ParticleSetup* ParticleSetup::create() {
    auto* layer = new ParticleSetup();
    layer->autorelease();
    layer->init();
    return layer;
}

bool ParticleSetup::init() {
    return Layer::init();
}

void ParticleSetup::ResetParticle(bool phase, engine::Vec2 position, float delay) {
    isPhase = phase;
    particlePosition = position;
    // One timer key: a second request before it fires reschedules it instead of adding one.
    scheduleOnce([this](float) { ResetTimer(); }, delay, "ResetTimer");
}

void ParticleSetup::ResetTimer() {
    const bool large = isPhase != 0;
    Director::shared().audio().playEffect(large ? "particle.mp3" : "PARTICLE 1.mp3", false, 1.0f,
                                          0.0f, 1.0f);
    engine::ParticleSystem* emitter = engine::ParticleSystem::create(
        large ? "PhaseCompleteParticle.plist" : "ToolCompleteParticle.plist");
    emitter->setScaleX(designScaleX());
    emitter->setScaleY(designScaleY());
    if (large) {
        const engine::Size win = Director::shared().winSize();
        // The stored position is not used for the large burst: in a 1024 by 768 window it sits at
        // 512, 768.
        emitter->setPosition(win.width * 0.5f, win.height);
    } else {
        emitter->setPosition(particlePosition);
    }
    // A small burst is drawn above a large one when both are on the layer.
    addChild(emitter, large ? 9990 : 10000);
}
