#pragma once

#include <vector>

#include "base/Image.h"
#include "base/Rect.h"

namespace engine {

/// Where a picture is not fully transparent (pixels, rows from the top): its box, and, where
/// that saves much fill, the box cut into parts that cover every such pixel (else none).
struct VisibleArea {
    Rect box;
    std::vector<Rect> parts;
};

/// The box (rows from the top) of the pixels whose alpha is not 0, widened by one pixel on
/// each side within the picture, as linear filtering spreads each pixel by up to one; empty
/// when every pixel is transparent.
Rect visibleBounds(const Image& image);
/// The visible box, and its parts: tiles of 32 × 32 pixels with a pixel not fully transparent
/// within one pixel of them, joined along rows and then down; none when they would cover
/// more than half the box.
/// The asset build records the same area in its files (assets/lumi/visible.py): change both.
VisibleArea visibleArea(const Image& image);

}  // namespace engine
