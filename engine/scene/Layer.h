#pragma once

#include "scene/Node.h"

namespace engine {

/// A full-window container: sits at (0, 0), is as large as the window, scales about its
/// centre and cascades its opacity to its children.
class Layer : public Node {
public:
    static Layer* create();
    /// For subclasses' `init`: sizes the layer to the window.
    virtual bool init();

protected:
    Layer();
};

/// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              std::uint8_t displayedOpacity) override;

protected:
    LayerColor() = default;
};

}  // namespace engine
