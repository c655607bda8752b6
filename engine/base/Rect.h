#pragma once

#include <algorithm>

#include "base/Size.h"
#include "base/Vec2.h"

namespace engine {

/// Axis-aligned rectangle: origin at its bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin{x, y}, size{w, h} {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }

    /// Edges count as inside, so a tap on a button's border still hits it; a box without
    /// area (a sprite without a picture) holds no point at all.
    constexpr bool containsPoint(Vec2 p) const {
        return !size.empty() && p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    /// The smallest rectangle holding both.
    constexpr Rect united(const Rect& r) const {
        const float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
        return {x0, y0, std::max(maxX(), r.maxX()) - x0, std::max(maxY(), r.maxY()) - y0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
