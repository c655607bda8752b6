/*
 * Builds window-sized container nodes and a variant that fills its area with one colour, drawn as
 * a single quad in world coordinates. The fill's alpha is kept as the node's opacity, so changing
 * the opacity fades the fill.
 */
#include "scene/Layer.h"

#include "render/Renderer.h"
#include "scene/Director.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacity(true);
    setContentSize(Director::shared().winSize());
}

Layer* Layer::create() {
    auto* layer = new Layer();
    layer->autorelease();
    layer->init();
    return layer;
}

bool Layer::init() {
    setContentSize(Director::shared().winSize());
    return true;
}

LayerColor* LayerColor::create(Color4B color) {
    const Size win = Director::shared().winSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    // init is not called: the constructor sizes the layer to the window, and the given size then
    // replaces that.
    auto* layer = new LayerColor();
    layer->autorelease();
    layer->setContentSize({width, height});
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t opacity) {
    const Size size = contentSize();
    const Color3B c = color();
    // Premultiplied tint: a channel of 200 at opacity 128 becomes 200 * 128 / 255 = 100.
    const Color4B tint{static_cast<std::uint8_t>(c.r * opacity / 255),
                       static_cast<std::uint8_t>(c.g * opacity / 255),
                       static_cast<std::uint8_t>(c.b * opacity / 255), opacity};
    auto corner = [&](float x, float y) {
        const Vec2 p = toWorld.apply({x, y});
        return Vertex{p.x, p.y, 0, 0, tint};
    };
    const Quad quad{corner(0, 0), corner(size.width, 0), corner(0, size.height),
                    corner(size.width, size.height)};
    renderer.submit({}, {&quad, 1});
}

}  // namespace engine
