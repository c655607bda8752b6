/*
 * Builds textures in three states: pixels held, pixels owed by a decode job, or a transparent
 * canvas whose zeros are made on first read. Each factory autoreleases the new texture and sets
 * the flags that pixels() and pixelsReady() later test.
 */
#include "render/Texture.h"

#include <utility>

#include "io/PendingPixels.h"
#include "io/PictureDecode.h"

namespace engine {
namespace {

std::size_t g_liveBytes = 0;

}  // namespace

Texture* Texture::create(Image image) {
    // The cast comes first so the product is computed in size_t, not int; a 2 × 3 image must hold
    // 24 bytes.
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * image.height * 4) {
        return nullptr;
    }
    auto* texture = new Texture(image.width, image.height);
    texture->autorelease();
    premultiplyAlpha(image);
    texture->m_image = std::move(image);
    return texture;
}

Texture* Texture::createFromFile(int width, int height, std::shared_ptr<PendingPixels> job,
                                 std::string name) {
    if (width <= 0 || height <= 0 || !job) return nullptr;
    auto* texture = new Texture(width, height);
    texture->autorelease();
    texture->m_job = std::move(job);
    texture->m_hasPixels = false;
    texture->m_name = std::move(name);
    return texture;
}

Texture* Texture::createTransparent(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* texture = new Texture(width, height);
    texture->autorelease();
    texture->m_transparent = true;
    texture->m_hasPixels = false;
    return texture;
}

Texture::Texture(int width, int height) : m_width(width), m_height(height) {
    static std::uint64_t nextId = 1;
    m_id = nextId++;
    g_liveBytes += std::size_t(m_width) * m_height * 4;
}

Texture::~Texture() {
    // Must subtract exactly what the constructor added, or the total drifts.
    g_liveBytes -= std::size_t(m_width) * m_height * 4;
}

const Image& Texture::pixels() const {
    // A file's texture without pixels falls through to m_image as it stands; nothing is decoded
    // here.
    if (!m_hasPixels && m_transparent) {
        m_image = Image{m_width, m_height,
                        std::vector<std::uint8_t>(std::size_t(m_width) * m_height * 4)};
        m_hasPixels = true;
    }
    return m_image;
}

bool Texture::pixelsReady() const {
    // Order matters: m_job is null for the other two kinds, whose flags end the test first.
    return m_hasPixels || m_transparent || m_job->ready();
}

void Texture::setVisibleArea(VisibleArea area) {
    m_box = area.box;
    m_parts = std::move(area.parts);
    m_hasBox = true;
}

std::size_t Texture::liveBytes() {
    return g_liveBytes;
}

}  // namespace engine
