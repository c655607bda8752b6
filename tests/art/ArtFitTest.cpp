// The generated pictures fit where the scenes put them: every tappable control lies wholly
// inside the window or wholly outside it (parked), and what a scene lays on the limb or the
// face has its drawn part (alpha > 0) on the limb's or face's drawn part, within a few points.
// The scenes are booted through the game and driven by taps; the masks are the pictures'
// alpha channels at the nodes' world transforms.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "SceneWalk.h"
#include "app/AppGlobals.h"
#include "bodyart/HandMehndi.h"
#include "bodyart/HandOrnaments.h"
#include "bodyart/LegMehendi.h"
#include "bodyart/LegOranaments.h"
#include "bodyart/MehndiScene.h"
#include "bodyart/OrnamentsScene.h"
#include "bodyart/StickerView.h"
#include "face/AppearanceState.h"
#include "face/SimpleCharacterDressUp.h"
#include "face/SimpleCharacterMakeUp.h"
#include "face/SimpleCharacterSpa.h"
#include "io/PngCodec.h"
#include "menus/Level_Screen.h"
#include "menus/Main_Scren.h"
#include "nodes/MenuItemImage.h"
#include "photo/cameraView.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "toolkit/SpriteWithHue.h"

using engine::Director;
using engine::Rect;
using engine::Vec2;
using lumisette::test::Harness;
using lumisette::test::shown;
using lumisette::test::worldBox;

namespace {

// The window's size in design points; the masks below hold one cell per point.
constexpr int kW = lumisette::test::kWindowW, kH = lumisette::test::kWindowH;
/// The masks reach this far past the window, so that a picture running off the window's
/// edge is still measured against the limb beside it.
constexpr int kMargin = 256;
// Cell (x, y) stands for the point (x - 256, y - 256), so the window's origin is at index 256 *
// kGridW + 256. Rows count upwards, as the world's y does.
constexpr int kGridW = kW + 2 * kMargin, kGridH = kH + 2 * kMargin;
/// How far a drawn edge may pass the limb's or face's drawn edge, in points.
constexpr int kSlack = 4;

/// The picture's pixels as the engine decodes them; one load per file.
const engine::Image& picture(const std::string& file) {
    // Map elements keep their address as others are added, so the references handed out stay good
    // for the whole run. A file that cannot be read or decoded is cached as an empty image.
    static std::map<std::string, engine::Image> cache;
    auto found = cache.find(file);
    if (found != cache.end()) return found->second;
    std::ifstream in(std::string(LUMISETTE_ASSET_DIR) + "/" + file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return cache[file] = engine::decodePng(bytes).value_or(engine::Image{});
}

/// Maps pixel (px, py) of a sprite's picture (rows top down) to design points.
struct PictureTransform {
    // kx and ky are node units per picture pixel, as a picture's pixel size may differ from its
    // content size. An empty image gets 0 in place of a division by zero.
    explicit PictureTransform(const engine::Sprite* sprite)
        : image(picture(sprite->fileName())), toWorld(sprite->nodeToWorldTransform()) {
        const engine::Size s = sprite->contentSize();
        kx = image.empty() ? 0 : s.width / float(image.width);
        ky = image.empty() ? 0 : s.height / float(image.height);
    }
    // Takes the pixel's centre and turns the rows over, since node y grows upwards: with a height
    // of 100 and ky of 1, row 0 lies at 99.5 and row 99 at 0.5.
    Vec2 world(int px, int py) const {
        return toWorld.apply({(float(px) + 0.5f) * kx, (float(image.height - py) - 0.5f) * ky});
    }
    // Refers into the cache of `picture`, not to a copy.
    const engine::Image& image;
    engine::AffineTransform toWorld;
    float kx = 0, ky = 0;
};

/// The points around the window that the sprite draws on (alpha > 0) or encloses, grown by
/// `kSlack`.
std::vector<bool> drawnArea(const engine::Sprite* sprite) {
    const PictureTransform t(sprite);
    // Goes from cells back to pixels rather than the other way, so that a picture drawn enlarged
    // leaves no unmarked cells between its pixels.
    const engine::AffineTransform toNode = t.toWorld.inverse();
    std::vector<bool> drawn(kGridW * kGridH, false);
    const Rect b = worldBox(sprite);
    // The extra cell on the left and two on the right make up for int() cutting towards zero: a
    // left edge at -3.5 gives -3, and the start is the cell of -4.
    const int x0 = std::max(0, int(b.origin.x) + kMargin - 1);
    const int y0 = std::max(0, int(b.origin.y) + kMargin - 1);
    const int x1 = std::min(kGridW, int(b.origin.x + b.size.width) + kMargin + 2);
    const int y1 = std::min(kGridH, int(b.origin.y + b.size.height) + kMargin + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p = toNode.apply({float(x - kMargin) + 0.5f, float(y - kMargin) + 0.5f});
            const int px = int(std::floor(p.x / t.kx));
            // The inverse of the flip in `world`: the lowest strip of the node is the picture's
            // last row.
            const int py = t.image.height - 1 - int(std::floor(p.y / t.ky));
            if (px < 0 || py < 0 || px >= t.image.width || py >= t.image.height) continue;
            // Even the faintest alpha counts as drawn.
            drawn[y * kGridW + x] = t.image.pixel(px, py)[3] != 0;
        }
    }
    // Grown by kSlack, rows then columns.
    std::vector<bool> wide(drawn.size(), false), area(drawn.size(), false);
    // First pass: each drawn cell spreads 4 cells left and right. With the second pass it becomes
    // a square of 9 by 9, at the cost of two short runs instead of 81 writes.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!drawn[y * kGridW + x]) continue;
            for (int g = std::max(0, x - kSlack); g <= std::min(kGridW - 1, x + kSlack); ++g) {
                wide[y * kGridW + g] = true;
            }
        }
    }
    for (int y = y0; y < y1; ++y) {
        // The first pass wrote up to kSlack cells beyond x0 and x1, so the columns visited here
        // must reach as far; otherwise the corners of the square would be lost.
        for (int x = std::max(0, x0 - kSlack); x < std::min(kGridW, x1 + kSlack); ++x) {
            if (!wide[y * kGridW + x]) continue;
            for (int g = std::max(0, y - kSlack); g <= std::min(kGridH - 1, y + kSlack); ++g) {
                area[g * kGridW + x] = true;
            }
        }
    }
    // Holes enclosed by the drawn part (the eyes, where the whites below show through) are part
    // of it: only what the outside reaches from the grid's border is outside.
    std::vector<bool> outside(area.size(), false);
    // A stack of cells still to visit, in place of recursion, which could go very deep on a grid
    // this size.
    std::vector<int> todo;
    // Every border cell is a start. The corners go in twice, which the visited test below absorbs.
    for (int x = 0; x < kGridW; ++x) todo.insert(todo.end(), {x, (kGridH - 1) * kGridW + x});
    for (int y = 0; y < kGridH; ++y) todo.insert(todo.end(), {y * kGridW, y * kGridW + kGridW - 1});
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        // Drawn cells stop the fill and visited ones are dropped, which is also what makes the
        // loop end.
        if (area[i] || outside[i]) continue;
        outside[i] = true;
        const int x = i % kGridW, y = i / kGridW;
        // Only the four side neighbours are tried, so the fill cannot slip diagonally through an
        // outline. The bounds keep it from wrapping into the next row.
        if (x > 0) todo.push_back(i - 1);
        if (x + 1 < kGridW) todo.push_back(i + 1);
        if (y > 0) todo.push_back(i - kGridW);
        if (y + 1 < kGridH) todo.push_back(i + kGridW);
    }
    // Whatever the fill did not reach is drawn or enclosed. As the growing came first, a gap in an
    // outline of up to 8 cells is already closed, and the space behind it counts as enclosed.
    for (std::size_t i = 0; i < area.size(); ++i) area[i] = !outside[i];
    return area;
}

/// "file: n points off, e.g. (x, y)" when the sprite draws outside `area` (or, with `into`,
/// inside it); empty when not.
std::string strays(const engine::Sprite* sprite, const std::vector<bool>& area, bool into = false) {
    const PictureTransform t(sprite);
    // A missing picture has no pixels to stray, so it is reported here instead of passing
    // unnoticed.
    if (t.image.empty()) return sprite->fileName() + ": no picture";
    int off = 0;
    Vec2 first{};
    for (int py = 0; py < t.image.height; ++py) {
        for (int px = 0; px < t.image.width; ++px) {
            if (t.image.pixel(px, py)[3] == 0) continue;
            const Vec2 w = t.world(px, py);
            const int x = int(std::floor(w.x)) + kMargin, y = int(std::floor(w.y)) + kMargin;
            // A pixel beyond the grid is not in the area: it counts as off when the sprite should
            // lie on it, and is ignored when `into` is set.
            const bool in = x >= 0 && y >= 0 && x < kGridW && y < kGridH && area[y * kGridW + x];
            // Without `into` the pixels inside are passed over and those outside counted; with it,
            // the reverse.
            if (in != into) continue;
            // Keeps the first offending pixel's place as the example for the message.
            if (off++ == 0) first = w;
        }
    }
    if (off == 0) return {};
    std::ostringstream out;
    out << sprite->fileName() << ": " << off << (into ? " pixels in" : " pixels off") << ", e.g. ("
        << int(first.x) << ", " << int(first.y) << ")";
    return out.str();
}

/// The world box of the sprite's drawn part (alpha > 0).
Rect drawnBox(const engine::Sprite* sprite) {
    const PictureTransform t(sprite);
    // Starts inside out, so that the first drawn pixel sets all four edges.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int py = 0; py < t.image.height; ++py) {
        for (int px = 0; px < t.image.width; ++px) {
            if (t.image.pixel(px, py)[3] == 0) continue;
            const Vec2 w = t.world(px, py);
            x0 = std::min(x0, w.x), y0 = std::min(y0, w.y);
            x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
        }
    }
    // Still inside out means nothing was drawn, and the result is an empty box. The edges run
    // through the centres of the outermost pixels.
    return x1 < x0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
}

/// Controls shown whose box is cut by the window's edge (half in, half out).
std::vector<std::string> cutControls(const Harness& h) {
    const Rect window{0, 0, float(kW), float(kH)};
    std::vector<std::string> cut;
    for (const lumisette::test::Control& c : lumisette::test::shownControls(h)) {
        const Rect& b = c.box;
        // Half a point of tolerance on each side, so rounding in the transforms does not count as
        // a cut.
        const bool inside = b.origin.x >= -0.5f && b.origin.y >= -0.5f &&
                            b.origin.x + b.size.width <= kW + 0.5f &&
                            b.origin.y + b.size.height <= kH + 0.5f;
        // With a width of 50, a control at x = -10 is reported, while one at x = -60 is wholly
        // outside and passed over.
        if (inside || !b.intersectsRect(window)) continue;
        std::ostringstream out;
        out << c.name << " at (" << b.origin.x << ", " << b.origin.y << ") size (" << b.size.width
            << ", " << b.size.height << ")";
        cut.push_back(out.str());
    }
    return cut;
}

// Adds the window check to the scene walks: a walk calls the visitor with the name of each state
// it reaches, and the check looks at the scene as it stands then.
class ArtFit : public lumisette::test::SceneWalk {
protected:
    void expectControlsInside(const std::string& state) {
        // ADD_FAILURE does not end the test, so one run lists the cut controls of the later states
        // too.
        for (const std::string& c : cutControls(*h)) ADD_FAILURE() << state << ": " << c;
    }
    Visit expectInside() {
        return [this](const std::string& state) { expectControlsInside(state); };
    }
};

// ------------------------------------------------------------------------ controls

TEST_F(ArtFit, MenuControlsLieInsideTheWindow) {
    walkMenus(expectInside());
}

TEST_F(ArtFit, BodyArtControlsLieInsideTheWindow) {
    walkBodyArt(expectInside());
}

TEST_F(ArtFit, FaceAndPhotoControlsLieInsideTheWindow) {
    walkFaceAndPhoto(expectInside());
    // The spa is entered and checked separately, after the walk.
    enter(SimpleCharacterSpa::createScene, 5.0);
    expectControlsInside("spa");
}

TEST_F(ArtFit, TheTitleCharacterStandsOnHerShadow) {
    enter(Main_Scren::createScene, 6.0);
    auto* m = layer<Main_Scren>();
    ASSERT_NE(m, nullptr);
    const Rect she = drawnBox(m->nodes().character), shadow = drawnBox(m->nodes().charShadow);
    // An empty shadow box would make the comparisons below meaningless, so the test stops here.
    ASSERT_GT(shadow.size.width, 0);
    // y grows upwards, so the box's origin is its lowest edge, where her feet are.
    const float feet = she.origin.y, middle = she.origin.x + she.size.width / 2;
    EXPECT_GE(feet, shadow.origin.y - 4) << "her feet below the shadow";
    EXPECT_LE(feet, shadow.origin.y + shadow.size.height) << "her feet above the shadow";
    // For a shadow 200 points wide, her middle may be up to 50 points from its centre.
    EXPECT_NEAR(middle, shadow.origin.x + shadow.size.width / 2, shadow.size.width / 4)
        << "the shadow beside her";
}

TEST_F(ArtFit, TheStencilWaitsInThePanelUncovered) {
    for (auto create : {HandOrnaments::createScene, LegOranaments::createScene}) {
        enter(create, 2.6);
        auto* o = layer<OrnamentsScene>();
        ASSERT_NE(o, nullptr);
        tap(o->nodes().categoryButtons[3]);
        h->step(1.0);
        ASSERT_NE(o->nodes().popupLayer, nullptr);
        StickerView* sticker = pickFirstTattoo(*o);
        ASSERT_NE(sticker, nullptr);
        // Asks for the stencil's pixels that fall in the cover's area. That area is already grown
        // by kSlack, so the stencil must clear the cover by a few points.
        const std::string hidden =
            strays(sticker->nodes().stencil, drawnArea(sticker->nodes().cover), true);
        EXPECT_TRUE(hidden.empty()) << o->variant().screenName << ": the cover over " << hidden;
    }
}

// ------------------------------------------------------------------ on the limb / face

TEST_F(ArtFit, MehndiDesignsAndPaintLieOnTheLimb) {
    for (auto create : {HandMehndi::createScene, LegMehendi::createScene}) {
        enter(create, 1.5);
        auto* m = layer<MehndiScene>();
        ASSERT_NE(m, nullptr);
        // The mask is made once per scene and used for all its designs, so it holds only while the
        // limb stays where it is.
        const std::vector<bool> limb = drawnArea(m->nodes().limb);
        const std::string name = m->variant().screenName;
        for (const engine::Sprite* s : {m->nodes().paintDefault, m->nodes().nail}) {
            const std::string off = strays(s, limb);
            EXPECT_TRUE(off.empty()) << name << ": " << off;
        }
        for (int n = 1; n <= MehndiScene::kDesigns; ++n) {
            // Four designs to a page: design 4 gives (4 + 3) / 4 = 1, design 5 gives 2. Designs
            // are taken in rising order, so turning forward is enough.
            while (m->progress().pageNo < (n + 3) / 4) {
                tap(m->nodes().nextButton);
                h->step(1.0);
            }
            tap(m->nodes().frames[n]);
            h->step(0.5);
            // If the tap had not taken, the sprite measured below would show another design and
            // the check would say nothing about this one.
            ASSERT_EQ(m->progress().selectedDesign, n);
            const std::string off = strays(m->nodes().design, limb);
            EXPECT_TRUE(off.empty()) << name << " design " << n << ": " << off;
        }
    }
}

TEST_F(ArtFit, OrnamentsAndTheAppliedStickerLieOnTheLimb) {
    for (auto create : {HandOrnaments::createScene, LegOranaments::createScene}) {
        enter(create, 2.6);
        auto* o = layer<OrnamentsScene>();
        ASSERT_NE(o, nullptr);
        const std::vector<bool> limb = drawnArea(o->nodes().limb);
        const std::string name = o->variant().screenName;
        const std::string paint = strays(o->nodes().paintDefault, limb);
        EXPECT_TRUE(paint.empty()) << name << ": " << paint;
        for (int category = 1; category <= 2; ++category) {
            tap(o->nodes().categoryButtons[category]);
            h->step(0.5);
            const int items = category == 1 ? o->variant().items1 : o->variant().items2;
            for (int n = 1; n <= items; ++n) {
                // The pages are uneven: items 1 to 3, then 4 to 7, then the rest.
                const int page = n <= 3 ? 1 : n <= 7 ? 2 : 3;
                while (o->progress().pageNo < page) {
                    tap(o->nodes().nextButton);
                    h->step(0.5);
                }
                tap(o->nodes().frames[n]);
                h->step(0.5);
                // The cast gives both branches of the conditional one pointer type.
                const engine::Sprite* item = category == 1
                                                 ? static_cast<engine::Sprite*>(o->nodes().anklet)
                                                 : o->nodes().ring;
                // Makes sure the tap chose this item before its sprite is measured.
                ASSERT_EQ(category == 1 ? o->progress().selectedAnklet : o->progress().selectedRing,
                          n);
                const std::string off = strays(item, limb);
                EXPECT_TRUE(off.empty())
                    << name << " category " << category << " item " << n << ": " << off;
            }
        }
        // The choice is written straight into the two variables and sticker() called, so all
        // twenty combinations are measured without going through the popup.
        for (int metal = 1; metal <= 2; ++metal) {
            for (int n = 1; n <= 10; ++n) {
                whichSticker = metal;
                setStickerNo = n;
                o->sticker();
                const std::string off = strays(o->nodes().appliedSticker, limb);
                EXPECT_TRUE(off.empty()) << name << " sticker " << n << ": " << off;
            }
        }
    }
}

TEST_F(ArtFit, MakeUpLiesOnTheFace) {
    struct Scene {
        engine::Scene* (*create)();
        const char* face;
        std::vector<std::string> onFace;  ///< picture name prefixes
    };
    // Each face picture is paired with the prefixes of the pictures laid on it; one prefix covers
    // all the numbered variants of an item.
    const std::vector<Scene> scenes = {
        {SimpleCharacterMakeUp::createScene,
         "Body_Makeup.png",
         {"Eyeshadow_Use_", "Eye_Lance_Use_", "Eyelash_Use_", "Blusher_Use_", "Lipstick_Use_",
          "Eyebrow_Use_", "Bindi_Use_", "EyelinerSpa", "Eyewhite_Part"}},
        {SimpleCharacterDressUp::createScene,
         "dressup_Face.png",
         {"MakeDress_Eyeshadow_Use_", "MakeDress_Eye_Lance_Use_", "MakeDress_Eyelash_Use_",
          "MakeDress_Blusher_Use_", "MakeDress_Lipstick_Use_", "MakeDress_Eyebrow_Use_",
          "DV_Bindi_Use_", "dressup_Eyeliner", "dressup_Eyewhite_Part"}},
    };
    for (const Scene& scene : scenes) {
        std::vector<bool> face;  // the face stands where it stood for item 1
        for (int n = 1; n <= 11; ++n) {
            // All seven picks are set before the scene is entered, so that it is created with them
            // in place, and one pass measures item n of every kind.
            for (int* item :
                 {&character_eyelance, &character_eyebro, &character_eyeshadow, &character_eyelash,
                  &character_blushes, &character_lipstick, &character_bindi}) {
                *item = n;
            }
            enter(scene.create, 1.0);
            auto* faceNode = dynamic_cast<engine::Sprite*>(h->bySprite(scene.face));
            ASSERT_NE(faceNode, nullptr) << scene.face;
            // Filling the grid is costly, so the mask is built for the first item only.
            if (face.empty()) face = drawnArea(faceNode);
            int checked = 0;
            for (engine::Node* node : h->allNodes()) {
                auto* sprite = dynamic_cast<engine::Sprite*>(node);
                // Hidden sprites are not drawn and so have nothing to measure.
                if (!sprite || !shown(sprite)) continue;
                bool onFace = false;
                // rfind from position 0 can match only at the start, which makes it a prefix test.
                for (const std::string& p : scene.onFace)
                    onFace |= sprite->fileName().rfind(p, 0) == 0;
                if (!onFace) continue;
                ++checked;
                const std::string off = strays(sprite, face);
                EXPECT_TRUE(off.empty()) << scene.face << " item " << n << ": " << off;
            }
            // Guards against an empty pass: if pictures were renamed or not shown, the loop would
            // find nothing to complain about.
            EXPECT_GE(checked, 5) << scene.face << " item " << n;
        }
    }
}

}  // namespace
