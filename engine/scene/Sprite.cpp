#include "scene/Sprite.h"

#include "base/Log.h"
#include "io/TextureCache.h"
#include "render/Renderer.h"
#include "scene/Director.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& fileName) {
    Sprite* sprite = create();
    sprite->setTexture(fileName);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rectInPixels) {
    Sprite* sprite = create();
    sprite->m_texture = texture;
    sprite->setTextureRect(rectInPixels);
    return sprite;
}

void Sprite::setTexture(const std::string& fileName) {
    Texture* texture = Director::shared().textureCache().addImage(fileName);
    if (!texture) return;  // the cache has logged it
    setTexture(texture);
    m_fileName = fileName;
}

void Sprite::setTexture(Texture* texture) {
    m_texture = texture;
    m_fileName.clear();
    setTextureRect(texture ? Rect{{0, 0}, texture->pixelSize()} : Rect{});
}

void Sprite::setTextureRect(const Rect& rectInPixels) {
    m_rect = rectInPixels;
    setContentSize(rectInPixels.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t opacity) {
    if (!m_texture || m_rect.size.empty()) return;
    const Size px = m_texture->pixelSize();
    float u0 = m_rect.minX() / px.width, u1 = m_rect.maxX() / px.width;
    // Texture rows run from the top; the rect's origin is its top-left in pixels.
    float v0 = m_rect.minY() / px.height, v1 = m_rect.maxY() / px.height;
    if (m_flipX) std::swap(u0, u1);
    if (m_flipY) std::swap(v0, v1);

    const Color3B c = color();
    const unsigned a = opacity;
    const Color4B tint{static_cast<std::uint8_t>(c.r * a / 255),
                       static_cast<std::uint8_t>(c.g * a / 255),
                       static_cast<std::uint8_t>(c.b * a / 255), static_cast<std::uint8_t>(a)};
    const Size size = contentSize();
    auto corner = [&](float x, float y, float u, float v) {
        const Vec2 p = toWorld.apply({x, y});
        return Vertex{p.x, p.y, u, v, tint};
    };
    const Quad quad{corner(0, 0, u0, v1), corner(size.width, 0, u1, v1),
                    corner(0, size.height, u0, v0), corner(size.width, size.height, u1, v0)};
    renderer.submit({m_texture.get(), m_blend, m_programState.get()}, {&quad, 1});
}

}  // namespace engine
