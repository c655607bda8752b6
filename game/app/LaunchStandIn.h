#pragma once

#include "scene/Layer.h"

namespace engine {
class Scene;
}

// Stand-in for the first scene until the splash scene exists; the splash replaces it here
// and in the launch. It shows nothing and only reports itself like every scene does.
class LaunchStandIn : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LaunchStandIn* create();
    bool init() override;
};
