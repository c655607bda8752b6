#pragma once

#include <vector>

#include "base/Rect.h"

namespace engine {

/// Where a picture is not fully transparent (pixels, rows from the top): its box, and, where
/// that saves much fill, the box cut into parts that cover every such pixel (else none).
struct VisibleArea {
    Rect box;
    std::vector<Rect> parts;
};

}  // namespace engine
