#include "io/TextureCache.h"

#include <chrono>

#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/PngCodec.h"

namespace engine {
namespace {
constexpr const char* kTag = "TextureCache";
}

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* cached = find(name)) return cached;
    const auto start = std::chrono::steady_clock::now();
    const auto bytes = m_files.readBytes(name);
    std::optional<Image> image = bytes ? decodePng(*bytes) : std::nullopt;
    Texture* texture = image ? Texture::create(std::move(*image)) : nullptr;
    if (bytes) {
        ++m_stats.decoded;
        m_stats.decodeSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (!texture) {
        // The picture's own size keeps its control touchable; the look says what went wrong.
        const std::optional<Size> size = m_sizes.find(m_files, name);
        if (size)
            texture = Texture::create(placeholderPicture(int(size->width), int(size->height)));
        // Scenes ask for the same picture every frame; one line per name is enough.
        if (m_reportedFailures.insert(name).second) {
            logDebug(kTag, "%s picture: %s%s", bytes ? "unreadable" : "missing", name.c_str(),
                     texture ? " (drawn as a placeholder of its size)" : "");
        }
        if (!texture) return nullptr;
    }
    m_textures[name] = texture;
    return texture;
}

Texture* TextureCache::addImage(const std::string& name, Image image) {
    Texture* texture = Texture::create(std::move(image));
    if (!texture) {
        logDebug(kTag, "empty picture registered as %s", name.c_str());
        return nullptr;
    }
    m_textures[name] = texture;
    m_reportedFailures.erase(name);
    return texture;
}

Texture* TextureCache::find(const std::string& name) const {
    const auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

void TextureCache::removeUnusedTextures() {
    // A texture created this frame also has a pending autorelease reference, so "unused"
    // is judged after the pool drains, as the Director does at the end of a frame.
    std::erase_if(m_textures,
                  [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

}  // namespace engine
