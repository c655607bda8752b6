#pragma once

#include <array>
#include <map>
#include <vector>

#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "input/Touch.h"
#include "scene/Layer.h"
#include "toolkit/SceneInput.h"

namespace engine {
class Menu;
class MenuItemImage;
class Scene;
class SkeletonNode;
class Slider;
class Sprite;
class TouchAllAtOnceListener;
}  // namespace engine
class SpriteWithHue;

/// Sparkle places for one selected item; `kParked` marks a sparkle that stays off screen.
inline constexpr engine::Vec2 kParked{100000, 100000};
using AnkletSparkles = std::array<engine::Vec2, 5>;
using RingSparkles = std::array<engine::Vec2, 2>;

/// Everything in which the hand and the leg ornaments scenes differ. Positions are design
/// points; y values are given before `I5_Height` is subtracted.
struct OrnamentsVariant {
    const char* screenName;
    int phase;  ///< `whichPhase` on entry: 8 hand, 9 leg
    const char* startVoice;
    const char* limb;
    engine::Vec2 limbPosition;
    const char* paintDefault;
    engine::Vec2 paintDefaultPosition;
    engine::Vec2 stickerPosition;  ///< the hidden applied sticker on entry
    bool stickerBelowI;            ///< whether that y subtracts `I5_Height`
    engine::Vec2 anklePosition;
    const char* anklePattern;  ///< category 1 picture per item
    engine::Vec2 ringPosition;
    const char* ringPattern;  ///< category 2 picture per item
    /// Where ring n is shown (y before I); null keeps it where it was created.
    engine::Vec2 (*ringPlace)(int n);
    const char* const* thumbNames;  ///< `thumbName` or `thumbName1`
    int items1, items2;             ///< items of categories 1 and 2
    const char* bottomPattern;      ///< category buttons, "%d" = 1–3
    /// Hand: a chosen item pops its frame and the phase is checked at once.
    bool popsAndChecksOnChoice;
    const AnkletSparkles* ankletSparkles;  ///< row per item 1–`items1`
    const RingSparkles* ringSparkles;      ///< row per item 1–`items2`
};

/// Thumbnail prefixes by category (entry 0 unused), for the hand and for the leg.
extern const char* thumbName[3];
extern const char* thumbName1[3];

/// The ornaments scene written once: anklets and rings chosen from a side panel and recoloured
/// by the hue slider, glitter sparkles around them, the tattoo popup and the glitter sticker
/// that comes back onto the limb to be dragged, turned and pinched. `HandOrnaments` and
/// `LegOranaments` give it their variant.
class OrnamentsScene : public engine::Layer, public AllInputGates<OrnamentsScene> {
public:
    static constexpr int kFrames = 10;
    static constexpr int kHomeTag = 2000;
    static constexpr int kCloseTag = 3001;
    static constexpr int kPopupZ = 1215752192;
    static constexpr int kStickerZ = 1410065408;

    bool init() override;

    /// Ignores every key.
    void onKeyReleased(engine::KeyCode key);
    /// All-at-once handlers; each uses the event's first touch for its point.
    void onTouchesBegan(const std::vector<engine::Touch>& touches);
    void onTouchesMoved(const std::vector<engine::Touch>& touches);
    void onTouchesEnded(const std::vector<engine::Touch>& touches);

    void createSidePanel();
    /// Shows the frames of `pageNo` for `category`, at once.
    void resetSidePanel();
    void createBottomPanel();
    /// The selected item's frame wiggles.
    void selectingEffectsSidePanel();
    /// The current category's button pulses.
    void selectingEffectsBottomPanel();
    void valueChanged(engine::Slider* sender, float value);
    /// A random appreciation voice-over (no id kept).
    void apperication();
    /// The appreciation voice-over for a random draw (by its three lowest bits).
    static const char* appreciationVoice(unsigned int draw);
    /// The celebration once categories 1, 2 and 3 are done; it repeats on every later call.
    void phaseDone();
    /// Home, the popup's close button and its tattoo choices, by the sender's tag.
    void onClick(engine::MenuItemImage* sender);
    /// The tattoo popup (ten tattoos and a close button) over the scene.
    void popup();
    /// Asks for the popup's pictures, which it shows after the category button's 0.4 s.
    static void askForPopupPictures();
    /// The finished sticker from the sticker layer (`whichSticker`, `setStickerNo`) onto the limb.
    void sticker();
    /// Places or parks the seven sparkles for the selected items.
    void GliterPosition();

    void startVocal();
    /// "Other button.mp3".
    void tapButton();

    const OrnamentsVariant& variant() const { return m_variant; }

    /// The scene's nodes, owned through the tree.
    struct Nodes {
        engine::Sprite* bg = nullptr;
        engine::Sprite* limb = nullptr;
        engine::Sprite* paintDefault = nullptr;
        engine::Sprite* appliedSticker = nullptr;
        SpriteWithHue* anklet = nullptr;  ///< category 1 picture; null when its picture is missing
        SpriteWithHue* ring = nullptr;    ///< category 2 picture
        /// S1–S5 then R1, R2.
        std::array<engine::SkeletonNode*, 7> sparkles{};
        engine::Slider* slider = nullptr;
        engine::Layer* sidePanel = nullptr;
        engine::Sprite* panelPicture = nullptr;
        engine::Sprite* preButton = nullptr;
        engine::Sprite* nextButton = nullptr;
        engine::Sprite* noneButton = nullptr;
        /// By item number 1–10; slot 0 unused.
        std::array<engine::Sprite*, kFrames + 1> frames{};
        std::array<engine::Sprite*, kFrames + 1> thumbs{};
        engine::Sprite* bottomPicture = nullptr;
        std::array<engine::Sprite*, 4> categoryButtons{};  ///< 1–3
        engine::Menu* homeMenu = nullptr;
        engine::MenuItemImage* homeButton = nullptr;
        engine::Layer* popupLayer = nullptr;  ///< while the popup is open
    };
    /// The chosen category, page and items, and what is done.
    struct Progress {
        int category = 1;  ///< 1 anklets, 2 rings, 3 sticker
        int pageNo = 1;    ///< 1–3
        int selectedAnklet = 0;
        int selectedRing = 0;
        float ankletValue = 0.2f;
        float ringValue = 0.2f;
        bool done1 = false, done2 = false, done3 = false;
        bool isPopupOpen = false;
        bool isStickerApplied = false;
        bool isStickerDrag = false;
        int touchCount = 0;
        unsigned int voiceId = 0;
    };

    /// Read-only views of the scene's state.
    const Nodes& nodes() const { return m_nodes; }
    const Progress& progress() const { return m_progress; }

protected:
    explicit OrnamentsScene(const OrnamentsVariant& variant);
    ~OrnamentsScene() override;

private:
    void chooseCategory(int n);
    void chooseItem(int n);
    void twoFingerTurnAndPinch(const engine::Touch& first, const engine::Touch& second);
    /// Shows the slider at the category's stored value when it has an item, else hides it.
    void sliderForCategory();

    const OrnamentsVariant& m_variant;
    Nodes m_nodes;
    Progress m_progress;
    float lastAngle = 0;
    engine::Vec2 location{0, 0};
    engine::RefPtr<engine::TouchAllAtOnceListener> touchListener;
    /// The fingers that are down. The engine hands each finger's change over alone; a move is
    /// seen together with the other fingers down, as a device's move event carries them.
    std::map<int, engine::Touch> fingers;
    bool isTwoFingerGesture = false;  ///< whether `lastAngle` belongs to the running gesture
};
