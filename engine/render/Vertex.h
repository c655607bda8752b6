#pragma once

#include "base/Color.h"

namespace engine {

/// One corner of a quad: position in world points, texture coordinates 0..1, colour with
/// premultiplied alpha.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color4B color;
};

/// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

}  // namespace engine
