#pragma once

#include "bodyart/MehndiScene.h"

/// Mehndi designs on the character's hand.
class HandMehndi : public MehndiScene {
public:
    static engine::Scene* createScene();
    /// The hand's variant of the mehndi scene.
    static const MehndiVariant& variantTable();

private:
    HandMehndi();
};
