#pragma once

// A scene whose frames take the rasteriser far longer than they take to submit: `layers`
// half-transparent pictures over the whole frame. For the tests of how many frames the driver
// is left drawing.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/Image.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

namespace engine::test {

inline Node* slowFrames(float width, float height, int layers) {
    Node* root = Node::create();
    Image halfWhite{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 128)};
    Texture* layer = Texture::create(std::move(halfWhite));
    for (int i = 0; i < layers; ++i) {
        Sprite* sprite = Sprite::createWithTexture(layer);
        sprite->setPosition(width / 2, height / 2);
        sprite->setScale(width / 16, height / 16);
        root->addChild(sprite);
    }
    return root;
}

}  // namespace engine::test
