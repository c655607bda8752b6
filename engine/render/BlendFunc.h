#pragma once

#include <cstdint>

namespace engine {

/// Source and destination factors as GL enum values, the way particle files store them.
struct BlendFunc {
    std::uint32_t source = 1;            // GL_ONE: textures hold premultiplied alpha
    std::uint32_t destination = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA

    constexpr bool operator==(const BlendFunc&) const = default;
};

namespace blend {
inline constexpr std::uint32_t zero = 0;
inline constexpr std::uint32_t one = 1;
inline constexpr std::uint32_t srcAlpha = 0x0302;
inline constexpr std::uint32_t oneMinusSrcAlpha = 0x0303;

inline constexpr BlendFunc premultiplied{one, oneMinusSrcAlpha};
inline constexpr BlendFunc straightAlpha{srcAlpha, oneMinusSrcAlpha};
inline constexpr BlendFunc additive{srcAlpha, one};
/// Removes what the source covers: the mask and sticker brushes.
inline constexpr BlendFunc erase{zero, oneMinusSrcAlpha};
}  // namespace blend

/// True for the factors glBlendFunc takes on GLES2 (zero, one, the colour, alpha and constant
/// ones); any other value makes every draw that uses it fail.
constexpr bool isBlendFactor(std::uint32_t factor) {
    return factor <= 1 || (factor >= 0x0300 && factor <= 0x0308) ||
           (factor >= 0x8001 && factor <= 0x8004);
}

}  // namespace engine
