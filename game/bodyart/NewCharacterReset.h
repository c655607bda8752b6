#pragma once

#include "base/Vec2.h"

// The body-art scenes begin a new character: the whole appearance state and the spa's
// progress counters start over.
void resetForNewCharacter();

/// Where a body-art scene places its nodes: design points at the design scale (`fx`, `fy`),
/// most of them lowered by `I` (`I5_Height`).
struct BodyArtLayout {
    float fx, fy, I;
    engine::Vec2 at(engine::Vec2 p) const { return {p.x * fx, (p.y - I) * fy}; }
};

/// A body-art scene's first entry step: `I5_Height` is 120 on tall screens, then the new
/// character's reset (resetForNewCharacter). Returns the layout.
BodyArtLayout enterBodyArtScene();
