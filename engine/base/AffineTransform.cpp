/*
 * Inverts a 2D affine transform and finds the box around a transformed rectangle.
 */
#include "base/AffineTransform.h"

#include <algorithm>

namespace engine {

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};  // a scale-0 node maps nowhere
    const float inv = 1.0f / det;
    // The translation is inverted too: scale 2 with tx = 10 becomes scale 0.5 with tx = -5, which
    // takes x = 14 back to 2.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
    // All four corners count, since a rotation or mirroring can make any of them the extreme one.
    const Vec2 p[4] = {apply({rect.minX(), rect.minY()}), apply({rect.maxX(), rect.minY()}),
                       apply({rect.minX(), rect.maxY()}), apply({rect.maxX(), rect.maxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
