#pragma once

#include <array>

#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "input/Touch.h"
#include "scene/Layer.h"

namespace engine {
class RenderTexture;
class Sprite;
class TouchOneByOneListener;
}  // namespace engine

/// One tattoo's check points: `count` points along its strokes (design points, no I), and the
/// 1-based number of a point that is parked and counts as hit (0 for none).
struct TattooPoints {
    int count;
    int parked;
    std::array<engine::Vec2, 60> points;
};
/// By tattoo number 1–10 (index 0 is tattoo 1).
const std::array<TattooPoints, 10>& tattooPointTable();

/// The glitter tattoo activity: a full-window layer over the ornaments scene for the tattoo
/// `setStickerNo` on the limb `whichPhase` (8 hand, 9 leg). The stencil is dragged onto the
/// limb; rubbing with the gold or silver brush erases a cover over the tattoo; the check points
/// judge when enough is rubbed; the done button hands the sticker to the scene below
/// (`sticker()`) and removes the layer. It swallows every touch while it exists.
class StickerView : public engine::Layer {
public:
    static constexpr int kCheckPoints = 60;

    static StickerView* create();
    bool init() override;
    /// Asks for the pictures the layer shows as it opens on the limb `whichPhase`, all but the
    /// chosen tattoo's own two: the popup does, while the child picks a tattoo.
    static void askForEntryPictures();

    /// Single-touch handlers; began always claims the touch.
    bool onTouchesBegan(const engine::Touch& touch);
    void onTouchesMoved(const engine::Touch& touch);
    void onTouchesEnded(const engine::Touch& touch);

    void createPanelSV();
    /// Places the check points of `setStickerNo` and clears their hit flags.
    void dummyPoints();
    void startVocal();
    void touchOn();
    void touchOff();
    void apperication();

    /// The layer's nodes, owned through the tree.
    struct Nodes {
        engine::Sprite* bg = nullptr;
        engine::Sprite* limb = nullptr;
        engine::Sprite* panel = nullptr;
        engine::Sprite* goldBrush = nullptr;  ///< "SVGBbrush.png" of the gold group
        engine::Sprite* goldCap = nullptr;
        engine::Sprite* silverBrush = nullptr;
        engine::Sprite* silverCap = nullptr;
        engine::Sprite* stencil = nullptr;
        engine::RenderTexture* canvas = nullptr;  ///< null when no canvas could be made
        engine::Sprite* probe = nullptr;
        engine::Sprite* cover = nullptr;
        engine::Sprite* tattoo = nullptr;
        std::array<engine::Sprite*, kCheckPoints + 1> checkPoints{};  ///< 1–60
        engine::Sprite* doneButton = nullptr;
    };
    /// Where the stencil and the brushes stand and how much of the tattoo is rubbed free.
    struct Progress {
        bool isDragging = false;
        bool isPlaced = false;
        bool isDrawing = false;
        bool isGoldActive = false;
        bool isSilverActive = false;
        int brushKind = 0;  ///< 0 none, 1 gold, 2 silver
        bool isCompleted = false;
        int hitCount = 0;
        std::array<bool, kCheckPoints + 1> hit{};
        std::array<int, 11> pointCount{};  ///< by tattoo; only the current one is filled
    };

    /// Read-only views of the layer's state.
    const Nodes& nodes() const { return m_nodes; }
    const Progress& progress() const { return m_progress; }

protected:
    StickerView() = default;
    ~StickerView() override;

private:
    /// Draws the cover picture into the canvas: the tattoo is hidden again.
    void drawCover();
    /// Erases the cover along the finger's way, 60 points below it.
    void rub(engine::Vec2 current, engine::Vec2 previous);
    void hitTest(const engine::Touch& touch);
    void takeBrush(bool gold);

    Nodes m_nodes;
    Progress m_progress;
    unsigned int voiceId = 0;
    unsigned int shimmerId = 0;
    engine::Vec2 location{0, 0};
    engine::RefPtr<engine::TouchOneByOneListener> touchListener;
};
