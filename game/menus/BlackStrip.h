#pragma once

#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "input/Touch.h"
#include "scene/Layer.h"
#include "toolkit/SceneInput.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

/// The face scenes' top overlay: reserves a strip sprite near the bottom edge for
/// letter-boxing. The strip has no picture yet, so the layer draws nothing; it listens to
/// input without taking it from the scene.
class BlackStrip : public engine::Layer {
public:
    static engine::Scene* createScene();
    static BlackStrip* create();
    bool init() override;

    void Start_Vocal();
    void Entry_Sound();
    void Tap_Sound();

    void EnableKeyBack();
    void DisableKeyBack();
    /// The whole event dispatcher on or off.
    void Touch_Enable();
    void Touch_Disable();

    bool onTouchesBegan(const engine::Touch& touch);
    void onTouchesMoved(const engine::Touch& touch);
    void onTouchesEnded(const engine::Touch& touch);
    void onKeyReleased(engine::KeyCode key);

    /// The strip sprite, read-only for those who look at the layer.
    engine::Sprite* strip() const { return m_strip; }

private:
    BlackStrip() = default;

    engine::Sprite* m_strip = nullptr;

    SceneInput input;
    engine::Vec2 location{0, 0};
};
