#pragma once

// Small steps the spa's files share: one-shot sounds and the box tests of its tools.

#include "audio/AudioEngine.h"
#include "base/Rect.h"
#include "scene/Director.h"
#include "scene/Node.h"

namespace spa {

/// Plays `file` once at pitch 1, pan 0, gain 1; the effect id.
inline int playOnce(const char* file) {
    return engine::Director::shared().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

inline void stopAllEffects() {
    engine::Director::shared().audio().stopAllEffects();
}

/// Whether the boxes of `a` and `b` meet (edges included; a box without area is its point).
inline bool meets(const engine::Node* a, const engine::Node* b) {
    return a->boundingBox().intersectsRect(b->boundingBox());
}

/// Whether `point` lies in `node`'s box; a box without area holds nothing.
inline bool inside(const engine::Node* node, engine::Vec2 point) {
    return node->boundingBox().containsPoint(point);
}

}  // namespace spa
