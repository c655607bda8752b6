#pragma once

// Small steps the spa's files share: one-shot sounds and the box tests of its tools.

#include "audio/AudioEngine.h"
#include "base/Rect.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

namespace spa {

/// Plays `file` once at pitch 1, pan 0, gain 1; the effect id.
inline int playOnce(const char* file) {
    return engine::Director::shared().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

inline void stopAllEffects() {
    engine::Director::shared().audio().stopAllEffects();
}

/// Where a tool or its target is: a sprite's visible box, for the pictures that carry their
/// own placement in a large transparent box (a stray hair's covers most of the window).
inline engine::Rect visibleBox(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? sprite->visibleBoundingBox() : node->boundingBox();
}

/// Whether a tool and a target meet, by their visible boxes (edges included; a box without
/// area is its point).
inline bool meets(const engine::Node* a, const engine::Node* b) {
    return visibleBox(a).intersectsRect(visibleBox(b));
}

/// Whether a tool's tip at `point` lies on `target`'s visible box.
inline bool touches(const engine::Node* target, engine::Vec2 point) {
    return visibleBox(target).containsPoint(point);
}

/// Whether `point` lies in `node`'s box; a box without area holds nothing.
inline bool inside(const engine::Node* node, engine::Vec2 point) {
    return node->boundingBox().containsPoint(point);
}

}  // namespace spa
