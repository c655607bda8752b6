#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "face/CharacterLayers.h"
#include "input/Touch.h"
#include "scene/Layer.h"
#include "toolkit/SceneInput.h"

namespace engine {
class ParticleSystem;
class Scene;
class Slider;
class Texture;
}  // namespace engine

/// The make-up activity: a close-up of the character's face, a bottom tool bar paging through
/// eleven categories two at a time, a side panel with three items of the open category at a
/// time and a vertical hue slider for the hair and the jewellery. Every pick goes straight
/// into the appearance state, so the dress-up scene and the photo shoot show the same face.
/// Category index c = 0 … 10 (hair … necklace); its make-up memory is k = c + 1.
class SimpleCharacterMakeUp : public engine::Layer {
public:
    static constexpr int kCategories = 11;
    /// Layer tags: a real item was picked this visit; the visit's celebration happened.
    static constexpr int kDoneTag = -2;
    static constexpr int kCelebratedTag = -3;

    static engine::Scene* createScene();
    static SimpleCharacterMakeUp* create();
    bool init() override;

    virtual void setCharacter();
    /// Shows tool-bar page `counter` (1–6); any other value changes nothing.
    virtual void setTools();
    /// Shows side-panel page `subcount` of category `c` and speaks its prompt.
    virtual void setSidePenal(int c);
    virtual void appreciation();
    /// The selection wiggle, forever.
    virtual void rotateSelected(engine::Sprite* sprite);
    virtual bool onTouchesBegan(const engine::Touch& touch);
    virtual void onTouchesEnded(const engine::Touch& touch);
    virtual void onTouchesMoved(const engine::Touch& touch);
    /// Ignores every key, the back key included.
    void onKeyReleased(engine::KeyCode key);

    void panel_hide();
    /// Wiggles the thumbnail of the colour item already chosen (items 2 and 3 only).
    void Fist_time_tap();
    void Eye_Rotate(engine::Vec2 point);
    void Up_DAte(float dt);
    /// The per-frame hook: `Up_DAte`.
    void update(float dt) override;
    void valueChanged(engine::Slider* sender, float value);
    void TouchEnable();
    void EnableKeyBack();
    void DisableKeyBack();

    /// The character layer that category `c` changes; null outside 0 … 10.
    engine::Sprite* layerFor(int c) const;

    /// The window and the layout constants.
    struct Layout {
        engine::Size winSize;
        float ratioX = 1, ratioY = 1;
        float panelLift = 51;
        float toolLift = 60;
    };
    /// The scene's controls, owned through the tree.
    struct Controls {
        engine::Sprite* background = nullptr;  ///< also the voice-busy marker
        engine::Sprite* homeButton = nullptr;
        engine::Sprite* toolPanel = nullptr;
        engine::Sprite* panelToggle = nullptr;
        engine::Sprite* nextArrow = nullptr;
        engine::Sprite* prevArrow = nullptr;
        engine::Slider* slider = nullptr;
    };
    /// The tool bar's two tools; their picture and tag (the category) change with the page.
    struct Tools {
        engine::Sprite* tool1 = nullptr;
        engine::Sprite* tool2 = nullptr;
        std::array<std::string, kCategories> toolPictures{
            "Comb_panel.png",    "Eye_Lance_panel.png", "Eyebrow_panel.png",  "Eyeshadow_panel.png",
            "EyeLash_panel.png", "Blusher_panel.png",   "Lipstick_panel.png", "Earring_panel.png",
            "Tikka_panel.png",   "Bindi_panel.png",     "Necklace_panel.png"};
    };
    /// The side panel; the thumbnails' picture and tag (the item) change with its page.
    struct Thumbnails {
        engine::Sprite* sidePanel = nullptr;
        std::array<engine::Sprite*, 3> thumbs{};
        std::array<engine::Sprite*, 3> thumbStars{};
        engine::Sprite* downArrow = nullptr;
        engine::Sprite* upArrow = nullptr;
    };
    struct Effects {
        std::array<engine::Sprite*, 4> sparkles{};    ///< A necklace, B and C earrings, D tikka
        engine::ParticleSystem* itemBurst = nullptr;  ///< null when its description is missing
    };
    struct Progress {
        /// Item picked per category in this visit; 0 on entry.
        std::array<int, kCategories> currentItem{};
        int openCategory = 0;
        /// Thumbnail slot of the last pick (0–2), -2 after an item-1 pick.
        int lastSlot = 0;
        bool panelHidden = false;
        engine::Vec2 lensRest{0, 0};
        engine::Vec2 location{0, 0};
    };

    /// Read-only views of the scene's state.
    const Layout& layout() const { return m_layout; }
    const CharacterLayers& character() const { return m_character; }
    const Controls& controls() const { return m_controls; }
    const Tools& tools() const { return m_tools; }
    const Thumbnails& thumbnails() const { return m_thumbnails; }
    const Effects& effects() const { return m_effects; }
    const Progress& progress() const { return m_progress; }

protected:
    SimpleCharacterMakeUp();
    ~SimpleCharacterMakeUp() override;

private:
    /// Design point to layer point (scaled by the ratios).
    engine::Vec2 at(float x, float y) const;
    /// Where tool 1 or 2 stands on page `page` (1–6).
    engine::Vec2 toolPosition(int page, int tool) const;
    bool isIdle(const engine::Node* node) const;
    void showSlider(bool shown);
    void stopThumbs();
    void openCategoryOf(engine::Sprite* tool, int slot);
    void pageToolBar(bool next);
    void pageSidePanel(bool down);
    void markRemembered(int c, int slot);
    void colourRule(int c, bool byTool);
    void pick(engine::Vec2 point);
    void applyItem(int c, int n);
    /// Where pictures are decoded ahead, the items of category `c` on the side panel's page
    /// (the thumbnails' tags) are decoded while it shows, so that a pick does not decode one
    /// on the engine thread.
    void askForPageItems(int c);
    void completionCheck();

    Layout m_layout;
    CharacterLayers m_character;
    Controls m_controls;
    Tools m_tools;
    Thumbnails m_thumbnails;
    Effects m_effects;
    Progress m_progress;
    std::vector<engine::RefPtr<engine::Texture>> pageItems;  ///< the side panel page's items
    SceneInput input;
};

/// Sets `sprite`'s picture; an empty or missing name leaves it without content (invisible,
/// no box), which the make-up relies on for "nothing worn".
void setMakeUpPicture(engine::Sprite* sprite, const std::string& name);
