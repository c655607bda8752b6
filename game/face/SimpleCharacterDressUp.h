#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "face/CharacterLayers.h"
#include "input/Touch.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "toolkit/SceneInput.h"

namespace engine {
class ParticleSystem;
class Scene;
class Slider;
}  // namespace engine

/// The dress-up activity: the whole character in front of a background, a column of category
/// buttons on the left, a side panel of eleven items per category shown three at a time on the
/// right, and a hue slider for the hair and the jewellery. It rebuilds the face the make-up
/// scene left in the appearance state and writes hair, jewellery and dress back to it.
/// Structure in SimpleCharacterDressUp.cpp, touch flow in SimpleCharacterDressUp_touch.cpp.
class SimpleCharacterDressUp : public engine::Layer {
public:
    static constexpr int kItems = 11;
    static constexpr int kCategories = 6;

    static engine::Scene* createScene();
    /// Null when `init` fails.
    static SimpleCharacterDressUp* create();
    bool init() override;

    /// The character layer, its pictures from the appearance state, the controls, the
    /// thumbnails and the stars.
    virtual void setCharacter();
    /// The side panel's thumbnails and their stars (part of setCharacter).
    void placeItemSlots();
    /// Every thumbnail hidden and still, side panel on page 1, every category button still.
    virtual void setsubtoolPos();
    /// Marks the shown thumbnail whose identity text is the open category's stored name.
    virtual void checkSelected();
    /// Every fourth call while the background is idle: a random appreciation voice.
    virtual void appreciation();
    /// Single touch; always claims it.
    virtual bool onTouchesBegan(const engine::Touch& touch);
    virtual void onTouchesEnded(const engine::Touch& touch);
    virtual void onTouchesMoved(const engine::Touch& touch);

    /// Ignores every key, the back key included.
    void onKeyReleased(engine::KeyCode key);
    void EnableKeyBack();
    /// Shows the stars of the side-panel page when the star selector names a jewel category.
    void fun_set_scale();
    /// Slider callback: recolours the item of `getCPictoolDress` while its button wiggles.
    void valueChanged(engine::Slider* sender, float value);
    /// The eye lenses lean towards `point` (layer space).
    void Eye_Rotate(engine::Vec2 point);

    /// The item layer of category k (1 hair … 6 tikka); null for other k or a missing picture.
    SpriteWithHue* categoryLayer(int k) const;
    /// The column button of category k (1 hair … 6 tikka); null for other k.
    engine::Sprite* categoryButton(int k) const;

    /// The window and its ratios.
    struct Layout {
        engine::Size winSize;
        float rx = 1, ry = 1;  ///< window width / 768, height / 1024
    };
    /// The scene's controls, owned through the tree.
    struct Controls {
        engine::Layer* characterLayer = nullptr;
        engine::Sprite* background = nullptr;  ///< also the voice-busy marker
        engine::Sprite* homeButton = nullptr;
        engine::Sprite* doneButton = nullptr;
        engine::Sprite* columnDown = nullptr;
        engine::Sprite* columnUp = nullptr;
        engine::Slider* slider = nullptr;
        engine::ParticleSystem* itemBurst = nullptr;
    };
    /// The column of category buttons.
    struct Buttons {
        engine::Sprite* hairButton = nullptr;
        engine::Sprite* necklaceButton = nullptr;
        engine::Sprite* earringButton = nullptr;
        engine::Sprite* dressButton = nullptr;
        engine::Sprite* bindiButton = nullptr;
        engine::Sprite* tikkaButton = nullptr;
    };
    /// The side panel and its items.
    struct Thumbnails {
        engine::Sprite* sidePanel = nullptr;
        engine::Sprite* sideDown = nullptr;
        engine::Sprite* sideUp = nullptr;
        /// By item number 1–11; slot 0 unused.
        std::array<engine::Sprite*, kItems + 1> thumbs{};
        std::array<std::string, kItems + 1> thumbIdentity{};
        std::array<engine::Sprite*, kItems + 1> stars{};
    };
    struct Progress {
        int starSelector = -1;
        bool earringsShown = false;
        engine::Vec2 lastTouch{0, 0};
        engine::Vec2 lensRest{0, 0};
    };

    /// Read-only views of the scene's state. Hue layers of the character are null when their
    /// picture is missing.
    const Layout& layout() const { return m_layout; }
    const CharacterLayers& character() const { return m_character; }
    const Controls& controls() const { return m_controls; }
    const Buttons& buttons() const { return m_buttons; }
    const Thumbnails& thumbnails() const { return m_thumbnails; }
    const Progress& progress() const { return m_progress; }

private:
    SimpleCharacterDressUp() = default;

    /// The background runs no action.
    bool isIdle() const;
    /// The slot position of thumbnail n, design points.
    engine::Vec2 slotOf(int n) const;
    /// Shows thumbnails 3(p − 1) + 1 … 3p of page p at the ratios (page 4: 10 and 11).
    void showPage(int p, bool shown);
    /// The selection wiggle, forever.
    void mark(engine::Node* thumb);
    void stopThumbs();
    void showSlider(bool visible);
    void pick(int n);
    void applyPick(int n);
    void openCategory(int k);
    /// Where pictures are decoded ahead, the open column's pieces (the thumbnails' names) are
    /// decoded while it shows, so that a pick does not decode one on the engine thread.
    void askForColumnPieces();
    void pageColumn(bool down);
    void pageSidePanel(bool down);
    void numberMark();
    void done();
    void home();

    Layout m_layout;
    CharacterLayers m_character;
    Controls m_controls;
    Buttons m_buttons;
    Thumbnails m_thumbnails;
    Progress m_progress;
    std::vector<engine::RefPtr<engine::Texture>> columnPieces;  ///< the open column's pieces
    SceneInput input;
};
