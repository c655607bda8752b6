#include "scene/Sprite.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "render/Renderer.h"
#include "render/TextureLoader.h"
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
    Texture* texture = Director::shared().textureLoader().addImage(fileName);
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
    setTextureRect(rectInPixels, false);
}

void Sprite::setTextureRect(const Rect& rectInPixels, bool rotated) {
    m_rect = rectInPixels;
    m_rotated = rotated;
    setContentSize(rectInPixels.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    m_texture = frame->texture();
    m_fileName.clear();
    setTextureRect(frame->rect(), frame->isRotated());
}

void Sprite::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    updateColor();
}

void Sprite::setColor(Color3B color) {
    Node::setColor(color);
    updateColor();
}

std::optional<Sprite::ClippedRect> Sprite::clipped(const Rect* clip) const {
    const Size size = contentSize();
    // A rotated picture takes rect.height × rect.width pixels of the texture.
    const Size region = m_rotated ? Size{m_rect.size.height, m_rect.size.width} : m_rect.size;
    // Texture rows run from the top; the rect's origin is its top-left in pixels.
    float left = m_rect.minX(), top = m_rect.minY();
    float right = left + region.width, bottom = top + region.height;
    float x0 = 0, y0 = 0, x1 = size.width, y1 = size.height;
    if (clip) {
        const float l = std::max(left, clip->minX()), r = std::min(right, clip->maxX());
        const float t = std::max(top, clip->minY()), b = std::min(bottom, clip->maxY());
        if (l >= r || t >= b) return std::nullopt;
        // As fractions of the rect, then in the node's space (y up, the top row at the top).
        float fl = (l - left) / region.width, fr = (r - left) / region.width;
        float ft = (t - top) / region.height, fb = (b - top) / region.height;
        if (m_flipX) std::tie(fl, fr) = std::pair{1 - fr, 1 - fl};
        if (m_flipY) std::tie(ft, fb) = std::pair{1 - fb, 1 - ft};
        x0 = fl * size.width, x1 = fr * size.width;
        y0 = (1 - fb) * size.height, y1 = (1 - ft) * size.height;
        left = l, right = r, top = t, bottom = b;
    }
    return ClippedRect{{left, top, right - left, bottom - top}, {x0, y0, x1 - x0, y1 - y0}};
}

Rect Sprite::visibleBoundingBox() const {
    const Rect* box = m_texture ? m_texture->visibleBox() : nullptr;
    if (!box || m_rotated || m_rect.size.empty()) return boundingBox();
    const std::optional<ClippedRect> part = clipped(box);
    if (!part) return boundingBox();
    return nodeToParentTransform().applyToRect(part->content);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t opacity) {
    if (!m_texture || m_rect.size.empty()) return;
    const Size px = m_texture->pixelSize();
    // A rotated picture takes rect.height × rect.width pixels of the texture.
    const Size region = m_rotated ? Size{m_rect.size.height, m_rect.size.width} : m_rect.size;
    const Color3B c = color();
    const unsigned a = opacity;
    const Color4B tint{static_cast<std::uint8_t>(c.r * a / 255),
                       static_cast<std::uint8_t>(c.g * a / 255),
                       static_cast<std::uint8_t>(c.b * a / 255), static_cast<std::uint8_t>(a)};

    // The quad of the part of the rect inside `clip` (null: all of it); false when none is.
    const auto quadFor = [&](const Rect* clip, Quad& quad) {
        const std::optional<ClippedRect> part = clipped(clip);
        if (!part) return false;
        const float left = part->pixels.minX(), right = part->pixels.maxX();
        const float top = part->pixels.minY(), bottom = part->pixels.maxY();
        const float x0 = part->content.minX(), x1 = part->content.maxX();
        const float y0 = part->content.minY(), y1 = part->content.maxY();
        const float u0 = left / px.width, u1 = right / px.width;
        const float v0 = top / px.height, v1 = bottom / px.height;
        struct Uv {
            float u, v;
        };
        // Corners bl, br, tl, tr. Turned clockwise, the picture's left edge is the region's top.
        Uv bl{u0, v1}, br{u1, v1}, tl{u0, v0}, tr{u1, v0};
        if (m_rotated) bl = {u0, v0}, br = {u0, v1}, tl = {u1, v0}, tr = {u1, v1};
        if (m_flipX) std::swap(bl, br), std::swap(tl, tr);
        if (m_flipY) std::swap(bl, tl), std::swap(br, tr);
        auto corner = [&](float x, float y, float u, float v) {
            const Vec2 p = toWorld.apply({x, y});
            return Vertex{p.x, p.y, u, v, tint};
        };
        quad = {corner(x0, y0, bl.u, bl.v), corner(x1, y0, br.u, br.v), corner(x0, y1, tl.u, tl.v),
                corner(x1, y1, tr.u, tr.v)};
        return true;
    };

    const DrawState state{m_texture.get(), m_blend, m_programState.get()};
    // Only the part of the picture that is not transparent is drawn: the same look for less
    // fill. A picture of scattered bits over a large box draws its parts.
    const Rect* box = m_texture->visibleBox();
    if (!box || m_rotated || region.empty()) box = nullptr;
    const std::vector<Rect>* parts = box ? &m_texture->visibleParts() : nullptr;
    if (!parts || parts->empty()) {
        Quad quad;
        if (quadFor(box, quad)) renderer.submit(state, {&quad, 1});
        return;
    }
    std::vector<Quad> quads;
    quads.reserve(parts->size());
    for (const Rect& part : *parts) {
        if (Quad quad; quadFor(&part, quad)) quads.push_back(quad);
    }
    renderer.submit(state, quads);
}

}  // namespace engine
