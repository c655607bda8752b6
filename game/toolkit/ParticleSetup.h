#pragma once

#include "base/Vec2.h"
#include "scene/Layer.h"

namespace engine {
class Scene;
}

/// The celebration layer: an invisible layer that, on request, plays a chime and a burst after
/// a delay — small at a given point, or large at the middle of the window's top edge.
class ParticleSetup : public engine::Layer {
public:
    static engine::Scene* createScene();
    static ParticleSetup* create();
    bool init() override;

    /// Asks for a burst after `delay` s: large when `phase`, else small at `position` (layer
    /// space). A request while one is pending replaces it, so one burst comes out.
    void ResetParticle(bool phase, engine::Vec2 position, float delay);
    /// The scheduled part: the sound and the emitter of the stored kind.
    void ResetTimer();

private:
    ParticleSetup() = default;

    int isPhase = 0;
    engine::Vec2 particlePosition{0, 0};
};
