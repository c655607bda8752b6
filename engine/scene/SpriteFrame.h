#pragma once

#include "base/Rect.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "render/Texture.h"

namespace engine {

/// A picture inside a texture: the rect in pixels (origin at its top-left, rows from the top)
/// and whether the packer stored it turned 90° clockwise, so its texture region is
/// rect.height wide and rect.width tall.
class SpriteFrame : public Ref {
public:
    /// Null without a texture.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels, bool rotated = false) {
        if (!texture) return nullptr;
        return makeAutoreleased<SpriteFrame>(texture, rectInPixels, rotated);
    }

    Texture* texture() const { return m_texture.get(); }
    const Rect& rect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }

    SpriteFrame(Texture* texture, const Rect& rect, bool rotated)
        : m_texture(texture), m_rect(rect), m_rotated(rotated) {}

private:
    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated;
};

}  // namespace engine
