#pragma once

#include "bodyart/MehndiScene.h"

/// Mehndi designs on the character's leg.
class LegMehendi : public MehndiScene {
public:
    static engine::Scene* createScene();
    /// The leg's variant of the mehndi scene.
    static const MehndiVariant& variantTable();

private:
    LegMehendi();
};
