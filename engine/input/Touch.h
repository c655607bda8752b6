#pragma once

#include "base/Vec2.h"

namespace engine {

/// One finger, in design points (origin bottom-left).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 delta() const { return location - previousLocation; }
};

enum class KeyCode { Back, Menu, Escape, Backspace, Other };

struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

}  // namespace engine
