#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "input/Touch.h"
#include "scene/Layer.h"
#include "toolkit/SceneInput.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine
class MoreAppBTNCommon;
class ParticleSetup;

/// The activity selection screen: tiles on two pages (`levelNo`), previous and next arrows,
/// and a home button back to the main screen. A tapped tile sparkles, bursts and fades into
/// its activity 0.7 s later.
class Level_Screen : public engine::Layer, public OwnTouchGates<Level_Screen> {
public:
    static engine::Scene* createScene();
    static Level_Screen* create();
    /// The pictures the screen shows as it enters (either page).
    static std::vector<std::string> entryPictures();
    bool init() override;

    /// Always claims the touch.
    bool onTouchesBegan(const engine::Touch& touch);
    void onTouchesMoved(const engine::Touch& touch);
    void onTouchesEnded(const engine::Touch& touch);
    void onKeyReleased(engine::KeyCode key);

    /// Opens the activity of `index` (1–8) through a 1.0 s fade; other indices do nothing.
    void navigation_Method(int index);
    /// Applies the page `levelNo`: arrow opacities and tile scales.
    void maintain_levelscreen();

    // EnableTouch, DisableTouch, EnableKeyBack, DisableKeyBack and Touch_Method (no caller
    // at present) come with OwnTouchGates.

    /// Tiles by index 1–8; slot 0 is unused.
    /// The screen's nodes, owned through the tree.
    struct Nodes {
        std::array<engine::Sprite*, 9> tiles{};
        engine::Sprite* prev = nullptr;
        engine::Sprite* next = nullptr;
        engine::Sprite* home = nullptr;
        engine::Sprite* bg = nullptr;
        ParticleSetup* particle = nullptr;
        MoreAppBTNCommon* moreApp = nullptr;
    };
    struct State {
        int hitIndex = 0;
    };

    /// Read-only views of the screen's state.
    const Nodes& nodes() const { return m_nodes; }
    const State& state() const { return m_state; }

private:
    Level_Screen() = default;

    Nodes m_nodes;
    State m_state;
    engine::Vec2 location{0, 0};
};
