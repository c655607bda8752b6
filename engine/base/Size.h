#pragma once

namespace engine {

/// A width and height in points (or pixels, where a name says so).
struct Size {
    float width = 0;
    float height = 0;

    constexpr bool operator==(const Size&) const = default;
    constexpr bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
