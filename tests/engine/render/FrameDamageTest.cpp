// Frame damage: what differs between two frames' draw lists, and how its boxes settle.
#include <gtest/gtest.h>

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

bool covers(const FrameDamage& damage, const Rect& r) {
    if (damage.full()) return true;
    for (const Rect& b : damage.boxes()) {
        if (b.minX() <= r.minX() && b.minY() <= r.minY() && b.maxX() >= r.maxX() &&
            b.maxY() >= r.maxY()) {
            return true;
        }
    }
    return false;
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
        FrameDamage damage(kFrame);
        addDifferences(before, listOf(now), damage);
        EXPECT_FALSE(damage.full());
        EXPECT_EQ(damage.none(), c.damaged.empty());
        for (const Rect& r : c.damaged) EXPECT_TRUE(covers(damage, r));
        for (const Rect& r : c.untouched) EXPECT_FALSE(meets(damage, r));
    }
}

TEST(FrameDamage, ManySmallBoxesMergeIntoAFewThatCoverThemAll) {
    FrameDamage damage(kFrame);
    std::vector<Rect> sparks;
    for (int i = 0; i < 200; ++i) {
        sparks.push_back({float(37 * i % 700), float(53 * i % 1000), 6, 6});
        damage.add(sparks.back());
    }
    damage.settle();
    ASSERT_FALSE(damage.full());
    EXPECT_LE(damage.boxes().size(), FrameDamage::kMostBoxes);
    for (const Rect& s : sparks) EXPECT_TRUE(covers(damage, s));
    for (std::size_t i = 0; i < damage.boxes().size(); ++i) {
        for (std::size_t j = i + 1; j < damage.boxes().size(); ++j) {
            const Rect& a = damage.boxes()[i];
            const Rect& b = damage.boxes()[j];
            EXPECT_FALSE(a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() &&
                         b.minY() < a.maxY())
                << "boxes " << i << " and " << j << " overlap";
        }
    }
}

TEST(FrameDamage, MostOfTheFrameIsAFullRedrawAndOutsideItIsNothing) {
    struct Case {
        Rect box;
        bool full, none;
    };
    const Case cases[] = {
        {{0, 0, 768, 700}, true, false},      // two thirds of it
        {{0, 0, 768, 500}, false, false},     // under the share
        {{-100, -100, 50, 50}, false, true},  // off screen
        {{768, 0, 10, 10}, false, true},      // just beyond the right edge
    };
    for (const Case& c : cases) {
        FrameDamage damage(kFrame);
        damage.add(c.box);
        damage.settle();
        EXPECT_EQ(damage.full(), c.full) << c.box.minY();
        EXPECT_EQ(damage.none(), c.none) << c.box.minX();
    }
}

}  // namespace
}  // namespace engine
