/*
 * Small value type for 2D float arithmetic, where the operators work on each component and return
 * new vectors.
 */
#pragma once

#include <cmath>

namespace engine {

/// A point or vector in points (design space unless said otherwise).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;

    // hypot avoids the overflow that squaring large components could cause.
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counterclockwise with y pointing up: (1, 0) and (0, 1) give 1.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
};

}  // namespace engine
