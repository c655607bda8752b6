#pragma once

#include <optional>

#include "base/Size.h"
#include "base/Vec2.h"

namespace lumisette {

/// Where the game's frame (the size the window launched with) shows in a window's drawable
/// area of another size: as large as fits, its shape kept, centred, with bars beside it.
/// Pixels count from the top-left corner, as the window's mouse does.
struct Letterbox {
    engine::Size frame;     ///< the game's frame in pixels
    engine::Size drawable;  ///< the window's drawing area in pixels
    engine::Vec2 origin;    ///< the picture's top-left corner in the drawable, whole pixels
    engine::Size picture;   ///< the picture's size in the drawable, whole pixels

    static Letterbox fit(engine::Size frame, engine::Size drawable);
    /// The drawable is the frame, pixel for pixel, with nothing beside it.
    bool oneToOne() const { return drawable == frame; }
    /// A drawable pixel in frame pixels; none on a bar.
    std::optional<engine::Vec2> toFrame(engine::Vec2 drawablePixel) const;
    /// The same, held to the picture's edge: a drag that leaves the picture stays at its edge.
    engine::Vec2 toFrameClamped(engine::Vec2 drawablePixel) const;
};

}  // namespace lumisette
