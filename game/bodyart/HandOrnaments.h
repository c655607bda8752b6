#pragma once

#include "bodyart/OrnamentsScene.h"

/// Anklets, rings and a glitter tattoo on the character's hand.
class HandOrnaments : public OrnamentsScene {
public:
    static engine::Scene* createScene();
    static const OrnamentsVariant& variantTable();

private:
    HandOrnaments();
};
