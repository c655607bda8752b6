#pragma once

#include "base/Rect.h"
#include "base/Vec2.h"

namespace engine {

/// 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// `*this` applied after `inner`.
    constexpr AffineTransform operator*(const AffineTransform& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    AffineTransform inverse() const;
    /// The axis-aligned box around the four transformed corners of `rect`.
    Rect applyToRect(const Rect& rect) const;
};

}  // namespace engine
