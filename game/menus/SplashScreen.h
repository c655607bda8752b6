#pragma once

#include <vector>

#include "base/RefPtr.h"
#include "render/Texture.h"
#include "scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

/// The first scene: the splash picture for one second, then the main screen, without a
/// transition.
class SplashScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SplashScreen* create();
    bool init() override;

    /// Scheduled once 1.0 s after entry: the bridge's start-up calls, then the main screen.
    void RunMyScene(float dt);
    /// Not scheduled at present: waits for the host's "isObbLoaded" flag, then goes on after
    /// 0.5 s. A caller schedules it repeatedly.
    void CheckOBB(float dt);

    /// The splash picture, read-only for those who look at the scene.
    engine::Sprite* splash() const { return m_splash; }

private:
    SplashScreen() = default;

    engine::Sprite* m_splash = nullptr;
    /// Held until the main screen has its own references.
    std::vector<engine::RefPtr<engine::Texture>> m_mainScreenPictures;
};
