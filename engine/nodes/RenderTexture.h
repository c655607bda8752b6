#pragma once

#include <functional>
#include <string>

#include "base/Color.h"
#include "base/Image.h"
#include "base/RefPtr.h"
#include "render/BlendFunc.h"
#include "render/Texture.h"
#include "scene/Node.h"

namespace engine {

/// A canvas to draw nodes into, shown as a node centred at its position (anchor 0.5).
/// One pixel per point: a canvas of the layer's size takes layer-space positions as they are.
/// Draws through the Director's renderer; with the null renderer it stays transparent.
///
///     canvas->begin();
///     brush->visit(Director::shared().renderer(), AffineTransform::identity(), 255);
///     canvas->end();
///
/// A node visited between begin and end is placed by its own transform in the canvas (origin
/// at the canvas's bottom-left); its parents do not apply.
class RenderTexture : public Node {
public:
    /// A transparent canvas of `width` × `height` points; null for an empty size.
    static RenderTexture* create(int width, int height);

    void begin();
    void beginWithClear(Color4F color);
    void end();
    /// Clears the whole canvas to `color` (straight alpha), inside or outside begin/end.
    void clear(Color4F color);
    /// Visits `node` into the canvas, as between begin and end.
    void drawNode(Node& node);

    /// How the canvas blends where it is shown.
    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc blendFunc() const { return m_blend; }
    /// The canvas picture; it may be shown by other sprites too.
    Texture* texture() const { return m_texture.get(); }

    /// The canvas read back: rows from the top, straight alpha.
    Image newImage() const;
    /// Writes the canvas as a PNG, upright, atomically through FileUtils (so write observers
    /// see it). A relative `path` is taken inside the writable directory. False on failure.
    bool saveToFile(const std::string& path, bool withAlpha) const;
    /// The same, with the canvas read back at the start of a later frame, once the driver has
    /// drawn it (a fence; the next frame's, or up to 30 frames later), and encoded and written
    /// on a worker thread (`FileUtils::writeFileInBackground`); write observers hear of it in
    /// a later frame, and on failure `onFailure` runs then, on the engine thread. What is
    /// drawn into the canvas before that read shows in the file.
    void saveToFileInBackground(const std::string& path, bool withAlpha,
                                std::function<void()> onFailure = nullptr) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              std::uint8_t displayedOpacity) override;

protected:
    RenderTexture() = default;

private:
    RefPtr<Texture> m_texture;
    BlendFunc m_blend = blend::premultiplied;
    int m_depth = 0;  // nesting of begin/end
};

}  // namespace engine
