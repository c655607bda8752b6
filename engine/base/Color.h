#pragma once

#include <cstdint>

namespace engine {

/// 8-bit RGB colour, the node tint.
struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

/// 8-bit RGBA colour, straight (not premultiplied) alpha.
struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

/// Floating-point RGBA colour, 0..1 per channel.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

namespace colors {
inline constexpr Color3B white{255, 255, 255};
inline constexpr Color3B black{0, 0, 0};
}  // namespace colors

}  // namespace engine
