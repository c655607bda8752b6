#pragma once

#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
class TouchOneByOneListener;
struct Touch;
}  // namespace engine

/// The cross-promotion button layer of the main and selection screens. The button stays
/// hidden, without a picture, until the host has allowed the promotion and stored the
/// button's picture at `MoreAppPath`; a tap on it hands over to the host.
class MoreAppBTNCommon : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MoreAppBTNCommon* create();
    bool init() override;
    /// Until the button shows: checks the flag and the file every frame.
    void update(float dt) override;

    bool onTouchesBegan(const engine::Touch& touch);
    void onTouchesMoved(const engine::Touch& touch);
    void onTouchesEnded(const engine::Touch& touch);

    void EnableTouch();
    void DisableTouch();
    /// Listener off now, back on after `delay` s.
    void Touch_Method(float delay);

    /// The button; the owner scene places it, (W − 60, H − 20).
    engine::Sprite* button() const { return imgMoreAppBTN; }

private:
    MoreAppBTNCommon() = default;

    engine::Sprite* imgMoreAppBTN = nullptr;

    engine::RefPtr<engine::TouchOneByOneListener> listener;
    engine::Vec2 location{0, 0};
};
