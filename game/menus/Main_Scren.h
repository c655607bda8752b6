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
class Action;
class Label;
class Node;
class Scene;
class Sprite;
}  // namespace engine
class MoreAppBTNCommon;
class ParticleSetup;

/// Tag under which the language popup sits on the main screen; the back key closes it.
inline constexpr int kLanguagePopupTag = 2000;

/// The title screen: the title drops in and speaks, a blinking character stands by a pulsing
/// play button, sparkles flicker, and a gear opens the music and sound switches. Play leads to
/// the activity selection screen. Entering it begins a new character.
class Main_Scren : public engine::Layer, public OwnTouchGates<Main_Scren> {
public:
    static engine::Scene* createScene();
    static Main_Scren* create();
    bool init() override;
    /// The pictures the screen shows as it enters (for the settings as they are), so that
    /// they can be decoded ahead.
    static std::vector<std::string> entryPictures();

    bool onTouchesBegan(const engine::Touch& touch);
    void onTouchesMoved(const engine::Touch& touch);
    void onTouchesEnded(const engine::Touch& touch);
    void onKeyReleased(engine::KeyCode key);

    /// 1.5 s after entry: host promotion controls and the menu music.
    void showCustomPopup();
    /// One sparkle cycle; each cycle starts the next.
    void bg_Paritlc();
    /// After `delay` s, five jelly scale steps of `step` s each.
    void ShakingJelly(engine::Node* sprite, float step, float delay);
    /// Rotation 0, then a ±5 degree rock forever (no caller at present).
    void setRotateEffect(engine::Node* node);
    /// Marks the switches open.
    void delay();
    /// The busy watcher.
    void update(float dt) override;

    // EnableTouch, DisableTouch, EnableKeyBack, DisableKeyBack and Touch_Method (no caller
    // at present) come with OwnTouchGates.

    /// The screen's nodes, owned through the tree.
    struct Nodes {
        engine::Sprite* bg = nullptr;
        std::array<engine::Sprite*, 11> sparkles{};
        engine::Sprite* setting = nullptr;
        engine::Sprite* musicBtn = nullptr;
        engine::Sprite* effectsBtn = nullptr;
        engine::Sprite* play = nullptr;
        engine::Sprite* charShadow = nullptr;
        engine::Sprite* character = nullptr;
        engine::Sprite* title = nullptr;
        engine::Label* privacyPolicy = nullptr;
        ParticleSetup* particle = nullptr;
        MoreAppBTNCommon* moreApp = nullptr;
    };
    struct State {
        bool isBusy = false;
        int isSettingOpen = 0;
    };

    /// Read-only views of the screen's state.
    const Nodes& nodes() const { return m_nodes; }
    const State& state() const { return m_state; }

private:
    Main_Scren() = default;
    void toggleEffects();
    void toggleMusic();
    void goToLevelScreen();
    /// The switches' row: the gear's height.
    float settingY() const;

    Nodes m_nodes;
    State m_state;
    engine::RefPtr<engine::Action> charBlink;
    engine::Vec2 location{0, 0};
};
