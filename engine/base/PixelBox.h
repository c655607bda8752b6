#pragma once

namespace engine {

/// A box of whole pixels on a GL surface, counted from its bottom-left corner as GL does.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PixelBox&) const = default;
};

}  // namespace engine
