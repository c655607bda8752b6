#include "render/Texture.h"

namespace engine {
namespace {
std::size_t g_liveBytes = 0;
}

Texture* Texture::create(Image image) {
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * image.height * 4) {
        return nullptr;
    }
    auto* texture = new Texture(std::move(image));
    texture->autorelease();
    return texture;
}

Texture::Texture(Image image) : m_image(std::move(image)) {
    static std::uint64_t nextId = 1;
    m_id = nextId++;
    g_liveBytes += m_image.pixels.size();
    auto& px = m_image.pixels;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        px[i] = static_cast<std::uint8_t>((px[i] * a + 127) / 255);
        px[i + 1] = static_cast<std::uint8_t>((px[i + 1] * a + 127) / 255);
        px[i + 2] = static_cast<std::uint8_t>((px[i + 2] * a + 127) / 255);
    }
}

}  // namespace engine

namespace engine {

Texture::~Texture() {
    g_liveBytes -= std::size_t(m_image.width) * m_image.height * 4;
}

std::size_t Texture::liveBytes() {
    return g_liveBytes;
}

}  // namespace engine
