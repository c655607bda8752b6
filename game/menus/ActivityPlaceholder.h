#pragma once

#include <string>

#include "base/RefPtr.h"
#include "input/Touch.h"
#include "scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
class TouchOneByOneListener;
}  // namespace engine

/// PLACEHOLDER for an activity scene that does not exist yet: an empty screen with a home
/// button back to the selection screen (0.1 s fade). The selection screen opens one per
/// activity until that activity's own scene replaces it there. The layer's name is the
/// activity's scene name ("HandMehndi", "cameraView", …).
class ActivityPlaceholder : public engine::Layer {
public:
    static engine::Scene* createScene(const std::string& activity);
    static ActivityPlaceholder* create(const std::string& activity);
    bool init() override;

    bool onTouchesBegan(const engine::Touch& touch);

    engine::Sprite* home = nullptr;

private:
    ActivityPlaceholder() = default;

    engine::RefPtr<engine::TouchOneByOneListener> touchListener;
    bool leaving = false;
};
