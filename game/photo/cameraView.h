#pragma once

#include <array>
#include <vector>

#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "face/CharacterLayers.h"
#include "input/Touch.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "toolkit/SceneInput.h"

namespace engine {
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace engine
class SpriteWithHue;

/// The photo shoot: the finished character, as the appearance state describes her, in front
/// of one of three backgrounds, with six particle effects to switch on and off, and a camera
/// button that draws the scene into a picture, writes it to "Image_Save.png" in the writable
/// directory and shows it in a framed popup. Left only through its home button.
/// The character's pictures (CharacterLayers) are children of `characterLayer`.
class cameraView : public engine::Layer {
public:
    static constexpr int kBackgrounds = 3;
    static constexpr int kEffects = 6;

    static engine::Scene* createScene();

    ~cameraView() override;
    bool init() override;
    /// Every frame: keeps the host's more-apps button hidden.
    void update(float dt) override;
    /// Ignores every key.
    void onKeyReleased(engine::KeyCode key);

    /// All interaction; always claims the touch.
    virtual bool onTouchesBegan(const engine::Touch& touch);
    virtual void onTouchesMoved(const engine::Touch& touch);
    /// Also shows the home button again.
    virtual void onTouchesEnded(const engine::Touch& touch);

    /// "She wants a photoshoot2.mp3".
    void Start_Vocal();
    /// Lets the next appreciation voice play.
    void funSoundON();
    /// Builds the character from the appearance globals, filling in never-chosen defaults.
    void setCharacter();
    /// A random praise voice, at most one per 2.5 s.
    void appreciation();
    /// Switches the emitters of `currentEffect` on or off, with its thumbnail picture.
    void generateParticle();
    /// Draws the scene without its controls into "Image_Save.png" and opens the popup on it.
    void take_Photo();
    /// Folds both panels away, or unfolds them.
    void btnTapAction();
    /// Advertisement request, then 0.1 s later a 0.1 s fade to a new selection screen.
    void LevelRedirect();
    void EnableKeyBack();
    void DisableKeyBack();
    void EnableTouch();
    void DisableTouch();
    /// "Other button.mp3".
    void Tap_Sound();
    // Scheduled by the scene; they have nothing to do.
    void ShowFirstLabel();
    void char_Random_Anim();
    void InitMaintain();
    void ShowSecondLabel();
    void BoyAnimation();

    // The scene's nodes, owned through the tree. Arrays are indexed from 1; slot 0 is unused
    // (for `effect6Group` slot 0 is the first of effect 6's four emitters).
    /// What stands behind her: the background and its decorations.
    struct Scenery {
        engine::Sprite* photoBackground = nullptr;  ///< also the busy marker
        std::array<engine::Sprite*, 5> glitterSprites{};
        std::array<engine::Sprite*, 6> starSprites{};
        engine::ParticleSystem* treeEffect = nullptr;
        engine::Layer* characterLayer = nullptr;
    };
    /// The two panels, their thumbnails and the buttons.
    struct Controls {
        engine::Layer* galleryPanel = nullptr;
        engine::Layer* particlePanel = nullptr;
        std::array<engine::Sprite*, kBackgrounds + 1> galleryThumbs{};
        std::array<engine::Sprite*, kEffects + 1> particleThumbs{};
        engine::Sprite* galleryButton = nullptr;
        engine::Sprite* particleButton = nullptr;
        engine::Sprite* cameraButton = nullptr;
        engine::Sprite* homeButton = nullptr;
    };
    struct Effects {
        std::array<engine::ParticleSystem*, kEffects + 1> effectEmitters{};
        std::array<engine::ParticleSystem*, 4> effect6Group{};
    };
    /// The saved photo's popup.
    struct Popup {
        engine::Layer* photoPopup = nullptr;
        engine::Sprite* popupBackground = nullptr;
        engine::Sprite* photoPreview = nullptr;
        engine::Sprite* photoFrame = nullptr;
        engine::Sprite* popupCloseButton = nullptr;
    };
    struct Progress {
        std::array<bool, kEffects + 1> effectSelected{};
        int currentEffect = 0;
        bool panelsFolded = false;
        bool voiceBusy = false;
        engine::Vec2 touchPoint{0, 0};
    };

    /// Read-only views of the scene's state.
    const CharacterLayers& character() const { return m_character; }
    const Scenery& scenery() const { return m_scenery; }
    const Controls& controls() const { return m_controls; }
    const Effects& effects() const { return m_effects; }
    const Popup& popup() const { return m_popup; }
    const Progress& progress() const { return m_progress; }

protected:
    cameraView() = default;

private:
    void createDecorations();
    void createPanels();
    void createEffects();
    void createPopup();
    void registerListeners();
    /// Scales the preview so its photo sits inside the popup's frame.
    void fitPreviewInFrame();

    /// Background thumbnail `n` tapped: its picture and decorations.
    void chooseBackground(int n);
    /// Effect thumbnail `n` tapped.
    void chooseEffect(int n);
    /// Whether `point` (layer space) hits `thumb` inside `panel`.
    bool hitsInPanel(engine::Node* panel, engine::Node* thumb, engine::Vec2 point) const;

    /// The gallery's backgrounds not shown at entry, held while the scene shows.
    std::vector<engine::RefPtr<engine::Texture>> backgrounds;
    CharacterLayers m_character;
    Scenery m_scenery;
    Controls m_controls;
    Effects m_effects;
    Popup m_popup;
    Progress m_progress;
    SceneInput input;
};
