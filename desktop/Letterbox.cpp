/*
 * Scales a frame to fit a drawable and maps points back by subtracting the origin and undoing the
 * picture's scale.
 */
#include "Letterbox.h"

#include <algorithm>
#include <cmath>

namespace lumisette {

Letterbox Letterbox::fit(engine::Size frame, engine::Size drawable) {
    Letterbox box{frame, drawable, {0, 0}, frame};
    if (frame.empty() || drawable.empty()) return box;
    // The smaller ratio fits both sides: 768x1024 in 1920x1080 gives min(2.5, 1.0547), a picture
    // of 810x1080 at x = 555.
    const float scale = std::min(drawable.width / frame.width, drawable.height / frame.height);
    box.picture = {std::max(1.0f, std::round(frame.width * scale)),
                   std::max(1.0f, std::round(frame.height * scale))};
    box.origin = {std::floor((drawable.width - box.picture.width) / 2),
                  std::floor((drawable.height - box.picture.height) / 2)};
    return box;
}

// The right and bottom edges are exclusive, so adjoining bar pixels give none, whereas
// toFrameClamped can return the full frame width.
std::optional<engine::Vec2> Letterbox::toFrame(engine::Vec2 p) const {
    if (p.x < origin.x || p.y < origin.y || p.x >= origin.x + picture.width ||
        p.y >= origin.y + picture.height) {
        return std::nullopt;
    }
    return toFrameClamped(p);
}

engine::Vec2 Letterbox::toFrameClamped(engine::Vec2 p) const {
    const float x = std::clamp(p.x - origin.x, 0.0f, picture.width);
    const float y = std::clamp(p.y - origin.y, 0.0f, picture.height);
    return {x * frame.width / picture.width, y * frame.height / picture.height};
}

}  // namespace lumisette
