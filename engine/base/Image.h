#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Pixels in memory: RGBA, 8 bits per channel, straight alpha, rows from the top down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* pixel(int x, int y) const { return &pixels[(y * width + x) * 4]; }
};

}  // namespace engine
