// Frame damage: what differs between two frames' draw lists, and how its boxes settle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "render/FrameDamage.h"

namespace engine {
namespace {

constexpr Size kFrame{768, 1024};

Quad square(float x, float y, float side, std::uint8_t alpha = 255) {
    const Color4B c{alpha, alpha, alpha, alpha};
    return {{x, y, 0, 1, c},
            {x + side, y, 1, 1, c},
            {x, y + side, 0, 0, c},
            {x + side, y + side, 1, 0, c}};
}

DrawKey keyOf(std::uint64_t texture, std::uint64_t version = 0) {
    DrawKey key;
    key.texture = texture;
    key.textureVersion = version;
    return key;
}

/// A frame: a background (texture 1), a sprite of texture 2 at (100, 100), a button of
/// texture 3 at (600, 900); `change` alters it before it is listed.
struct Sprite {
    DrawKey key;
    Quad quad;
};
std::vector<Sprite> scene() {
    return {{keyOf(1), square(0, 0, 1024)},
            {keyOf(2), square(100, 100, 40)},
            {keyOf(3), square(600, 900, 50)}};
}
DrawList listOf(const std::vector<Sprite>& sprites) {
    DrawList list;
    for (const Sprite& s : sprites) list.add(s.key, {}, {&s.quad, 1});
    return list;
}

/// Every point of `r` (on a grid of a point) lies in one of the damage's boxes.
bool covers(const FrameDamage& damage, const Rect& r) {
    if (damage.full()) return true;
    const std::vector<Rect> boxes = damage.boxes();
    for (float y = r.minY(); y <= r.maxY(); y = std::min(r.maxY(), y + 1) + (y == r.maxY())) {
        for (float x = r.minX(); x <= r.maxX(); x = std::min(r.maxX(), x + 1) + (x == r.maxX())) {
            const bool in = std::any_of(boxes.begin(), boxes.end(), [&](const Rect& b) {
                return b.minX() <= x && x <= b.maxX() && b.minY() <= y && y <= b.maxY();
            });
            if (!in) return false;
        }
    }
    return true;
}

bool meets(const FrameDamage& damage, const Rect& r) {
    if (damage.full()) return true;
    for (const Rect& b : damage.boxes()) {
        if (b.minX() < r.maxX() && r.minX() < b.maxX() && b.minY() < r.maxY() &&
            r.minY() < b.maxY()) {
            return true;
        }
    }
    return false;
}

TEST(FrameDamage, WhatChangedIsDamagedAndNothingElse) {
    const Rect sprite{100, 100, 40, 40}, button{600, 900, 50, 50};
    struct Case {
        const char* what;
        std::function<void(std::vector<Sprite>&)> change;
        std::vector<Rect> damaged;    // must be covered
        std::vector<Rect> untouched;  // must not be met
    };
    const std::vector<Case> cases = {
        {"nothing", [](auto&) {}, {}, {sprite, button, {0, 0, 768, 1024}}},
        {"the sprite moved",
         [](auto& s) { s[1].quad = square(300, 500, 40); },
         {sprite, {300, 500, 40, 40}},
         {button}},
        {"the sprite faded",
         [](auto& s) { s[1].quad = square(100, 100, 40, 128); },
         {sprite},
         {button}},
        {"the sprite shows another picture",
         [](auto& s) { s[1].key = keyOf(7); },
         {sprite},
         {button}},
        {"the sprite's picture was drawn into",
         [](auto& s) { s[1].key = keyOf(2, 1); },
         {sprite},
         {button}},
        {"the sprite hidden", [](auto& s) { s.erase(s.begin() + 1); }, {sprite}, {button}},
        {"a sprite added",
         [](auto& s) {
             s.insert(s.begin() + 2, Sprite{keyOf(9), square(400, 400, 20)});
         },
         {{400, 400, 20, 20}},
         {sprite, button}},
        // One of the two is redrawn where it is: over it the other comes first as before.
        {"the sprite and the button swapped in z",
         [](auto& s) { std::swap(s[1], s[2]); },
         {button},
         {{300, 300, 100, 100}}},
        {"the sprite over the button, then under it",
         [](auto& s) {
             s[1].quad = square(620, 920, 40);
             std::swap(s[1], s[2]);
         },
         {sprite, {620, 920, 40, 40}},
         {{300, 300, 100, 100}}},
    };
    const DrawList before = listOf(scene());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Sprite> now = scene();
        c.change(now);
        FrameDamage damage(kFrame, 768, 1024);
        addDifferences(before, listOf(now), damage);
        EXPECT_FALSE(damage.full());
        EXPECT_EQ(damage.none(), c.damaged.empty());
        for (const Rect& r : c.damaged) EXPECT_TRUE(covers(damage, r));
        for (const Rect& r : c.untouched) EXPECT_FALSE(meets(damage, r));
    }
}

float areaOf(const std::vector<Rect>& boxes) {
    float total = 0;
    for (const Rect& b : boxes) total += b.size.width * b.size.height;
    return total;
}

TEST(FrameDamage, ScatteredSparksCostTheTilesTheyMeetInDisjointRectangles) {
    FrameDamage damage(kFrame, 768, 1024);
    std::vector<Rect> sparks;
    for (int i = 0; i < 40; ++i) {
        sparks.push_back({float(37 * i % 700), float(53 * i % 1000), 6, 6});
        damage.add(sparks.back());
    }
    damage.settle();
    ASSERT_FALSE(damage.full());
    const std::vector<Rect> boxes = damage.boxes();
    for (const Rect& s : sparks) EXPECT_TRUE(covers(damage, s));
    // At most the four tiles around each: far less than the box around them all.
    EXPECT_LE(areaOf(boxes), 40 * 4 * 64 * 64);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Rect& a = boxes[i];
            const Rect& b = boxes[j];
            EXPECT_FALSE(a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() &&
                         b.minY() < a.maxY())
                << "boxes " << i << " and " << j << " overlap";
        }
    }
}

TEST(FrameDamage, TilesAreWholeInPixelsAroundTheBoxInPoints) {
    struct Case {
        Size frame;
        int width, height;
        Rect box;
        std::vector<Rect> tiles;  // in points
    };
    const Case cases[] = {
        // A pixel around it reaches the next tile only where the box ends at its edge.
        {kFrame, 768, 1024, {100, 100, 10, 10}, {{64, 64, 64, 64}}},
        {kFrame, 768, 1024, {100, 100, 27.5f, 10}, {{64, 64, 128, 64}}},
        // Twice the pixels: tiles of 32 points.
        {kFrame, 1536, 2048, {100, 100, 10, 10}, {{96, 96, 32, 32}}},
        // Two tiles side by side: one rectangle.
        {kFrame, 768, 1024, {10, 10, 100, 10}, {{0, 0, 128, 64}}},
    };
    for (const Case& c : cases) {
        FrameDamage damage(c.frame, c.width, c.height);
        damage.add(c.box);
        damage.settle();
        const std::vector<Rect> boxes = damage.boxes();
        ASSERT_EQ(boxes.size(), c.tiles.size()) << c.box.minX();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].minX(), c.tiles[i].minX()) << c.box.minX();
            EXPECT_EQ(boxes[i].minY(), c.tiles[i].minY()) << c.box.minX();
            EXPECT_EQ(boxes[i].maxX(), c.tiles[i].maxX()) << c.box.minX();
            EXPECT_EQ(boxes[i].maxY(), c.tiles[i].maxY()) << c.box.minX();
        }
    }
}

TEST(FrameDamage, RowsOfDifferentColumnsStaySeparateRectangles) {
    FrameDamage damage(kFrame, 768, 1024);
    damage.add({10, 10, 100, 10});   // columns 0-1 of row 0
    damage.add({10, 70, 20, 10});    // column 0 of row 1
    damage.add({10, 140, 100, 10});  // columns 0-1 of row 2
    const std::vector<Rect> boxes = damage.boxes();
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_EQ(areaOf(boxes), 5 * 64 * 64);
}

TEST(FrameDamage, MostOfTheFrameIsAFullRedrawAndOutsideItIsNothing) {
    struct Case {
        Rect box;
        bool full, none;
    };
    const Case cases[] = {
        {{0, 0, 768, 800}, true, false},      // 13 of 16 rows of tiles
        {{0, 0, 768, 500}, false, false},     // 8 of them
        {{-100, -100, 50, 50}, false, true},  // off screen
        {{768, 0, 10, 10}, false, true},      // just beyond the right edge
    };
    for (const Case& c : cases) {
        FrameDamage damage(kFrame, 768, 1024);
        damage.add(c.box);
        damage.settle();
        EXPECT_EQ(damage.full(), c.full) << c.box.minY();
        EXPECT_EQ(damage.none(), c.none) << c.box.minX();
    }
}

}  // namespace
}  // namespace engine
