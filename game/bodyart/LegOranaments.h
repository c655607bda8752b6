#pragma once

#include "bodyart/OrnamentsScene.h"

/// Anklets, toe rings and a glitter tattoo on the character's leg.
class LegOranaments : public OrnamentsScene {
public:
    static engine::Scene* createScene();
    static const OrnamentsVariant& variantTable();

private:
    LegOranaments();
};
