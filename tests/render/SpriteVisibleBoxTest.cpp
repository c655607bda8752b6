// A picture that is mostly transparent draws only its visible box; the frame must look the
// same as when the whole picture is drawn, however the sprite is placed.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "GlFixture.h"
#include "io/PendingPixels.h"
#include "io/PictureDecode.h"
#include "render/TextureLoader.h"
#include "scene/Sprite.h"

namespace engine::test {
namespace {

// 24 × 16, transparent but for a soft-edged patch of colours off centre.
Image patchPicture() {
    // The patch covers columns 13 to 20 and rows 3 to 9, 8 × 7 pixels. The zero fill leaves all
    // the rest transparent black.
    Image image{24, 16, std::vector<std::uint8_t>(24 * 16 * 4, 0)};
    for (int y = 3; y < 10; ++y) {
        for (int x = 13; x < 21; ++x) {
            std::uint8_t* p = &image.pixels[(std::size_t(y) * 24 + x) * 4];
            const bool edge = y == 3 || y == 9 || x == 13 || x == 20;
            // The factors keep the largest values within a byte: 20 × 12 = 240 and 9 × 25 = 225.
            // Colour changes with each column and row, so a patch drawn shifted or from wrong
            // texture coordinates differs from the reference.
            p[0] = std::uint8_t(x * 12), p[1] = std::uint8_t(y * 25), p[2] = 200;
            p[3] = edge ? 90 : 255;
        }
    }
    return image;
}

// 96 × 96, transparent but for three soft patches far apart: drawn in parts.
Image scatteredPicture() {
    Image image{96, 96, std::vector<std::uint8_t>(96 * 96 * 4, 0)};
    // Left, top, right and bottom of each patch, the last two exclusive: the first covers columns
    // 2 to 9 and rows 4 to 11. The three lie in different 32 × 32 tiles of the visible box, which
    // is what makes three parts.
    const int patches[3][4] = {{2, 4, 10, 12}, {40, 38, 51, 50}, {80, 70, 93, 91}};
    for (const auto& [x0, y0, x1, y1] : patches) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                std::uint8_t* p = &image.pixels[(std::size_t(y) * 96 + x) * 4];
                const bool edge = y == y0 || y == y1 - 1 || x == x0 || x == x1 - 1;
                p[0] = std::uint8_t(x * 2), p[1] = std::uint8_t(250 - y * 2), p[2] = 120;
                p[3] = edge ? 70 : 255;
            }
        }
    }
    return image;
}

// As a picture from a file: made through pending pixels, which find where it is visible.
Texture* fileLikeTexture(Image (*picture)()) {
    // Needed for its size alone; the texture's pixels come from the callback below.
    const Image first = picture();
    // Builds the picture from scratch at each call, so the pixels can be supplied again after they
    // were let go. The function pointer is captured by value because the callback is kept beyond
    // this call. Alpha is premultiplied before the visible area is measured, and the area goes
    // back through the reference.
    auto pending = std::make_shared<PendingPixels>([picture](std::string&, VisibleArea& area) {
        std::optional<Image> image = picture();
        premultiplyAlpha(*image);
        area = visibleArea(*image);
        return image;
    });
    Texture* texture = Texture::createFromFile(first.width, first.height, pending, "picture");
    // Asks for the pixels now, so that the visible area is known when a test looks at visibleBox()
    // before drawing anything.
    TextureLoader::pixels(*texture);
    return texture;
}

Texture* fileLikeTexture() {
    return fileLikeTexture(patchPicture);
}

// One way to place a sprite. `place` is run on the boxed and the whole sprite alike, so any
// difference between their frames comes from the texture.
struct Placement {
    std::string name;
    std::function<void(Sprite&)> place;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside Placement;
// without it a failing case is printed as raw bytes.
void PrintTo(const Placement& c, std::ostream* os) {
    *os << c.name;
}

class SpriteVisibleBox : public GlTest, public ::testing::WithParamInterface<Placement> {};

// Draws the same picture under one placement from two textures, one with a visible box and one
// without, then compares the frames pixel by pixel.
TEST_P(SpriteVisibleBox, LooksTheSameAsTheWholePicture) {
    Texture* boxed = fileLikeTexture();
    ASSERT_NE(boxed->visibleBox(), nullptr);
    // The patch grown by one pixel on each side: columns 12 to 21 and rows 2 to 10. The margin
    // leaves room for the soft edge to blend into transparent pixels when the picture is scaled.
    EXPECT_EQ(*boxed->visibleBox(), (Rect{12, 2, 10, 9}));
    // Made directly from an image, this texture has no visible box, so it serves as the reference.
    Texture* whole = Texture::create(patchPicture());
    ASSERT_EQ(whole->visibleBox(), nullptr);

    Image frames[2];
    Rect hitBoxes[2];
    Texture* textures[2] = {boxed, whole};
    for (int i = 0; i < 2; ++i) {
        Sprite* sprite = Sprite::createWithTexture(textures[i]);
        GetParam().place(*sprite);
        hitBoxes[i] = sprite->boundingBox();
        frames[i] = drawFrame(*sprite);
    }
    EXPECT_EQ(hitBoxes[0], hitBoxes[1]) << "the box changes no size";
    ASSERT_EQ(frames[0].pixels.size(), frames[1].pixels.size());
    int lit = 0, maxDiff = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Color4B a = pixelAt(frames[0], x, y), b = pixelAt(frames[1], x, y);
            // GPU rounding: the cut quad interpolates its coordinates from other corners.
            EXPECT_TRUE(near(a, b, 4)) << "at " << x << ", " << y;
            maxDiff = std::max({maxDiff, std::abs(a.r - b.r), std::abs(a.g - b.g),
                                std::abs(a.b - b.b), std::abs(a.a - b.a)});
            // Counted on the reference frame: two blank frames would match too, and the check on
            // `lit` rules that out.
            lit += b.r + b.g + b.b > 0;
        }
    }
    EXPECT_GT(lit, 20) << "the patch is on the frame";
    EXPECT_LE(maxDiff, 4);
}

// Scattered bits over a large box: each tile of 32 × 32 with something in it (or beside it),
// runs of them joined; the frame as with the whole picture.
TEST_F(GlTest, PartsOfAScatteredPictureLookTheSameAsTheWholePicture) {
    Texture* parted = fileLikeTexture(scatteredPicture);
    ASSERT_NE(parted->visibleBox(), nullptr);
    // The patches together span columns 2 to 92 and rows 4 to 90; one pixel more on each side
    // gives 93 × 89 from (1, 3).
    EXPECT_EQ(*parted->visibleBox(), (Rect{1, 3, 93, 89}));
    // Tiles are counted from the box's corner, not the picture's: 1, 33, 65 across and 3, 35, 67
    // down. The last is cut at the box's end, 93 − 64 = 29 wide and 89 − 64 = 25 tall.
    const std::vector<Rect> expected{{1, 3, 32, 32}, {33, 35, 32, 32}, {65, 67, 29, 25}};
    EXPECT_EQ(parted->visibleParts(), expected);
    Texture* whole = Texture::create(scatteredPicture());

    const Placement placements[] = {
        {"Centred", [](Sprite& s) { s.setPosition(32, 32), s.setScale(0.6f); }},
        {"ScaledAndRotated",
         [](Sprite& s) { s.setPosition(30, 34), s.setScale(0.7f, 0.5f), s.setRotation(27); }},
        {"FlippedBothWays", [](Sprite& s) {
             s.setPosition(31.5f, 30.25f), s.setScale(0.55f);
             s.setFlippedX(true), s.setFlippedY(true);
         }}};
    for (const Placement& placement : placements) {
        Image frames[2];
        Texture* textures[2] = {parted, whole};
        for (int i = 0; i < 2; ++i) {
            Sprite* sprite = Sprite::createWithTexture(textures[i]);
            placement.place(*sprite);
            frames[i] = drawFrame(*sprite);
        }
        int lit = 0, far = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const Color4B a = pixelAt(frames[0], x, y), b = pixelAt(frames[1], x, y);
                far += !near(a, b, 4);
                lit += b.r + b.g + b.b > 0;
            }
        }
        EXPECT_EQ(far, 0) << placement.name << ": pixels off by more than 4";
        // The patches hold 64 + 132 + 273 = 469 picture pixels. The smallest placement, at scale
        // 0.55, still leaves about 469 × 0.3025 = 142 on the frame.
        EXPECT_GT(lit, 100) << placement.name << ": the patches are on the frame";
    }
}

// The upload turns a picture from a file to the texture's channel order in its own pixels and
// lets go of them: read again, they are made afresh in their own order.
TEST_F(GlTest, APictureReadAfterItsUploadHasItsOwnPixels) {
    Texture* texture = fileLikeTexture();
    Sprite* sprite = Sprite::createWithTexture(texture);
    // Centred here, the 24 × 16 picture has its bottom-left corner at (20, 24). Frame rows count
    // upwards and picture rows downwards, so picture pixel (19, 6) lands at (39, 33).
    sprite->setPosition(32, 32);
    const Image frame = drawFrame(*sprite);
    // Picture pixel (19, 6) from the top-left: red 228, green 150, blue 200.
    EXPECT_COLOR(pixelAt(frame, 20 + 19, 24 + 15 - 6), (Color4B{228, 150, 200, 255}));
    // The callback premultiplies what it makes, so the fresh picture needs the same step before
    // the bytes can be equal.
    Image expected = patchPicture();
    premultiplyAlpha(expected);
    EXPECT_EQ(TextureLoader::pixels(*texture).pixels, expected.pixels);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteVisibleBox,
                         ::testing::Values(Placement{"Centred",
                                                     [](Sprite& s) { s.setPosition(32, 32); }},
                                           Placement{"ScaledAndRotated",
                                                     [](Sprite& s) {
                                                         s.setPosition(30, 34);
                                                         s.setScale(2.3f, 1.7f);
                                                         s.setRotation(27);
                                                     }},
                                           Placement{"FlippedBothWays",
                                                     [](Sprite& s) {
                                                         // The patch is off centre, so the box has to be
                                                         // mirrored with the picture: columns 13 to 20 are
                                                         // shown where 3 to 10 would be.
                                                         s.setPosition(31.5f, 30.25f);
                                                         s.setScale(1.5f);
                                                         s.setFlippedX(true);
                                                         s.setFlippedY(true);
                                                     }},
                                           Placement{"PartOfThePictureThroughItsRect",
                                                     [](Sprite& s) {
                                                         // This rect cuts through the visible box: of its 9 ×
                                                         // 7 pixels only the 7 × 6 from (15, 2) lie inside
                                                         // both.
                                                         s.setTextureRect(Rect{15, 1, 9, 7});
                                                         s.setPosition(20, 20);
                                                         s.setScale(3);
                                                     }},
                                           Placement{"StretchedContentAndAnchor",
                                                     [](Sprite& s) {
                                                         // Width and height stretch by different factors, 40
                                                         // / 24 and 10 / 16. The anchor puts the sprite at x
                                                         // 4 to 44 (12 − 0.2 × 40) and y 41 to 51 (50 − 0.9 ×
                                                         // 10).
                                                         s.setContentSize({40, 10});
                                                         s.setAnchorPoint({0.2f, 0.9f});
                                                         s.setPosition(12, 50);
                                                     }}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine::test
