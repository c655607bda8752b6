#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "input/Touch.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "toolkit/SceneInput.h"

namespace engine {
class Scene;
class Slider;
class Sprite;
}  // namespace engine
class SpriteWithHue;

/// Everything in which the hand and the leg mehndi scenes differ. Positions are design points;
/// y values are given before `I5_Height` is subtracted.
struct MehndiVariant {
    const char* screenName;  ///< reported to the screen tracking
    const char* limb;
    engine::Vec2 limbPosition;
    const char* firstDesign;  ///< the picture the design sprite is created from
    engine::Vec2 firstDesignPosition;
    const char* nail;
    engine::Vec2 nailPosition;
    const char* paintDefault;
    engine::Vec2 paintDefaultPosition;
    const char* thumbPattern;   ///< "%d" = 1–20
    float thumbDrop;            ///< points below the frame's centre
    const char* designPattern;  ///< "%d" = 1–20
    /// Where design n is shown; null keeps the design where it was created.
    engine::Vec2 (*designPosition)(int n);
    engine::Vec2 togglePosition;
    const char* startVoice;
    float sliderStart;       ///< slider value set when a new design is chosen
    const char* extraSound;  ///< played when a new design is chosen; null for none
};

/// The mehndi scene written once: a limb carrying one hue-shifted design picture, a bottom
/// panel of 20 design thumbnails on five pages, a none button, a panel toggle, a vertical hue
/// slider and a home button. `HandMehndi` and `LegMehendi` give it their variant.
class MehndiScene : public engine::Layer, public AllInputGates<MehndiScene> {
public:
    static constexpr int kDesigns = 20;

    bool init() override;

    /// Ignores every key, the back key included.
    void onKeyReleased(engine::KeyCode key);
    /// Single touch; always claims it.
    bool onTouchesBegan(const engine::Touch& touch);
    void onTouchesMoved(const engine::Touch& touch);
    void onTouchesEnded(const engine::Touch& touch);

    void createBottomPanel();
    /// Hides every frame and shows the four of `pageNo` (and the none button on page 1).
    void resetBottomPanel();
    /// Stops every frame's wiggle; wiggles the selected design's frame.
    void selectingEffect();
    /// A random appreciation voice-over.
    void apperication();
    /// The celebration once all 20 designs were tried; it starts over after that.
    void levelDone();
    void startVocal();
    /// Slider callback: the design picture takes the slider's value as its hue.
    void valueChanged(engine::Slider* sender, float value);

    /// "Other button.mp3".
    void tapButton();

    const MehndiVariant& variant() const { return m_variant; }

    /// The scene's nodes, owned through the tree.
    struct Nodes {
        engine::Sprite* bg = nullptr;  ///< also the busy marker
        engine::Sprite* limb = nullptr;
        engine::Sprite* nail = nullptr;
        engine::Sprite* paintDefault = nullptr;
        SpriteWithHue* design = nullptr;  ///< null when its picture is missing
        engine::Slider* slider = nullptr;
        engine::Layer* bottomPanel = nullptr;
        engine::Sprite* panelPicture = nullptr;
        engine::Sprite* preButton = nullptr;
        engine::Sprite* nextButton = nullptr;
        engine::Sprite* noneButton = nullptr;
        /// Frames and thumbnails by design number 1–20; slot 0 is unused.
        std::array<engine::Sprite*, kDesigns + 1> frames{};
        std::array<engine::Sprite*, kDesigns + 1> thumbs{};
        engine::Sprite* panelToggle = nullptr;
        engine::Sprite* homeButton = nullptr;
    };
    /// The page, the chosen design and what has been tried.
    struct Progress {
        int pageNo = 1;          ///< 1–5
        int selectedDesign = 0;  ///< 0: no design shown
        bool isPanelShown = true;
        std::array<bool, kDesigns + 1> tried{};
        unsigned int startVocalId = 0;
    };

    /// Read-only views of the scene's state.
    const Nodes& nodes() const { return m_nodes; }
    const Progress& progress() const { return m_progress; }

protected:
    explicit MehndiScene(const MehndiVariant& variant);
    ~MehndiScene() override;

private:
    /// The scene is idle when the busy marker runs no action.
    bool isIdle() const;
    void chooseDesign(int i);

    const MehndiVariant& m_variant;
    Nodes m_nodes;
    Progress m_progress;
    std::vector<engine::RefPtr<engine::Texture>> pageDesigns;  ///< the page's design pictures
    engine::Vec2 location{0, 0};
};
