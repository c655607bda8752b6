#pragma once

#include "base/RefPtr.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "input/Touch.h"
#include "scene/Layer.h"
#include "toolkit/SceneInput.h"

namespace engine {
class Scene;
class Sprite;
class TouchOneByOneListener;
}  // namespace engine

/// The alternative splash: a splash picture with a play button the player taps to go on to
/// the main screen. No scene opens it at present.
class SplashActivity : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SplashActivity* create();
    bool init() override;

    bool onTouchesBegan(const engine::Touch& touch);
    void onTouchesMoved(const engine::Touch& touch);
    void onTouchesEnded(const engine::Touch& touch);
    /// Attaches a key listener whose handler does nothing.
    void EnabledKeyBack();
    void onKeyReleased(engine::KeyCode key);

    /// The scene's nodes, owned through the tree.
    struct Nodes {
        engine::Sprite* splash = nullptr;
        engine::Sprite* play = nullptr;  // none in a square window
    };
    /// A read-only view of the scene's nodes.
    const Nodes& nodes() const { return m_nodes; }

private:
    SplashActivity() = default;

    Nodes m_nodes;
    engine::Size winSize{0, 0};
    float scaleFactorX = 0;
    float scaleFactorY = 0;
    engine::Vec2 location{0, 0};

    engine::RefPtr<engine::TouchOneByOneListener> touchListener;
    SceneInput input;
};
