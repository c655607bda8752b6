#pragma once

#include <array>

#include "base/RefPtr.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "input/Touch.h"
#include "scene/Layer.h"
#include "toolkit/SceneInput.h"

namespace engine {
class AccelerationListener;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
struct Acceleration;
}  // namespace engine

/// The language ids the eleven language buttons select, button i the i-th; the
/// "Language_%d.png" pictures show the languages in this order.
inline constexpr std::array<int, 11> kLanguageButtonIds{2, 10, 13, 15, 19, 21, 26, 29, 34, 41, 54};

/// The language popup: eleven language buttons and a close button over a full-window
/// background that keeps taps from falling through. A choice is stored in the settings and
/// leads to a fresh main screen. The main screen keeps it under tag 2000.
class LanguageSelection : public engine::Layer {
public:
    static constexpr int kBackgroundTag = 1000;
    static constexpr int kCloseTag = 1001;

    static engine::Scene* createScene();
    static LanguageSelection* create();
    bool init() override;
    /// Over a squashed layer, stretches the veil back to the whole window.
    void onEnter() override;

    /// Every item's handler, by the item's tag.
    void Button_TouchMethod(engine::MenuItemImage* item);
    /// A new main screen, without a transition.
    void navigate();

    bool onTouchesBegan(const engine::Touch& touch);
    void onTouchesMoved(const engine::Touch& touch);
    void onTouchesEnded(const engine::Touch& touch);
    void onKeyReleased(engine::KeyCode key);
    void OnAcceleration(const engine::Acceleration& acceleration);

    /// The popup's nodes, owned through the tree.
    struct Nodes {
        engine::MenuItemImage* background = nullptr;
        engine::Sprite* popupBox = nullptr;  ///< the popup's box, on the background
        engine::MenuItemImage* close = nullptr;
        std::array<engine::MenuItemImage*, 11> languages{};
        engine::Menu* backgroundMenu = nullptr;
        engine::Menu* closeMenu = nullptr;
        std::array<engine::Menu*, 11> languageMenus{};
    };

    /// A read-only view of the popup's nodes.
    const Nodes& nodes() const { return m_nodes; }

private:
    LanguageSelection() = default;

    Nodes m_nodes;
    engine::Size winSize{0, 0};
    float fx = 1, fy = 1;
    float offsetY = 0;
    engine::Vec2 location{0, 0};
    SceneInput input;
    engine::RefPtr<engine::AccelerationListener> accelerationListener;
};
