#pragma once

#include <optional>
#include <string>

#include "base/RefPtr.h"
#include "render/BlendFunc.h"
#include "render/Program.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace engine {

/// A textured quad. Its content size is the texture rect's size; the anchor is its centre.
class Sprite : public Node {
public:
    /// No picture: content size 0, so it draws nothing and cannot be hit.
    static Sprite* create();
    /// A picture from the texture cache; a missing file is logged and gives a picture-less
    /// sprite, so the scene goes on.
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rectInPixels);

    /// Swaps the picture; the rect becomes the whole texture. A missing file keeps the old one.
    void setTexture(const std::string& fileName);
    void setTexture(Texture* texture);
    Texture* texture() const { return m_texture.get(); }
    /// The file the picture came from ("" for none or a generated texture).
    const std::string& fileName() const { return m_fileName; }
    void setTextureRect(const Rect& rectInPixels);
    /// `rotated`: the picture lies turned 90° clockwise in the texture (see `SpriteFrame`).
    void setTextureRect(const Rect& rectInPixels, bool rotated);
    const Rect& textureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rotated; }
    /// The frame's texture and rect; a null frame is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    void setFlippedX(bool flipped) { m_flipX = flipped; }
    void setFlippedY(bool flipped) { m_flipY = flipped; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc blendFunc() const { return m_blend; }
    /// A custom program with per-node uniforms; null for the default one.
    void setProgramState(ProgramState* state) { m_programState = state; }
    ProgramState* programState() const { return m_programState.get(); }

    /// Both call `updateColor`, so subclasses that fold colour or opacity into their own
    /// state hear of every change made through the setters (actions included).
    void setOpacity(std::uint8_t opacity) override;
    void setColor(Color3B color) override;
    /// The plain sprite tints at draw time and needs nothing here.
    virtual void updateColor() {}

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              std::uint8_t displayedOpacity) override;

    /// The box, in the parent's space, of the part of the picture that is not fully
    /// transparent, where the texture knows it (the asset build records it in its files);
    /// otherwise, and for a picture with nothing visible or a rotated rect, `boundingBox()`.
    /// For hit tests with pictures that carry their own placement in a large transparent box.
    Rect visibleBoundingBox() const;

protected:
    Sprite();

private:
    // The part of the texture rect inside `clip` (pixels, rows from the top; null: all of it),
    // and where that part lies in the node's content space; none when they do not meet.
    struct ClippedRect {
        Rect pixels, content;
    };
    std::optional<ClippedRect> clipped(const Rect* clip) const;

    RefPtr<Texture> m_texture;
    RefPtr<ProgramState> m_programState;
    std::string m_fileName;
    Rect m_rect;
    BlendFunc m_blend = blend::premultiplied;
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_rotated = false;
};

}  // namespace engine
