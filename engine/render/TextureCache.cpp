#include "render/TextureCache.h"

#include <algorithm>
#include <chrono>

#include "base/Log.h"
#include "io/DecodePool.h"
#include "io/FileUtils.h"
#include "io/PendingPixels.h"
#include "io/PngCodec.h"
#include "render/Renderer.h"

namespace engine {
namespace {
constexpr const char* kTag = "TextureCache";
}

TextureCache::TextureCache(FileUtils& files) : m_files(files) {}

TextureCache::~TextureCache() = default;

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* cached = find(name)) return cached;
    auto bytes = m_files.readBytes(name);
    const std::optional<PngSize> size = bytes ? readPngSize(*bytes) : std::nullopt;
    if (!bytes && m_arriving && m_arriving(name)) {
        if (const std::optional<Size> listed = m_sizes.find(m_files, name)) {
            return addArriving(name, *listed);
        }
    }
    if (!size) {
        // The picture's own size keeps its control touchable; the look says what went wrong.
        const std::optional<Size> listed = m_sizes.find(m_files, name);
        Texture* texture =
            listed ? Texture::create(placeholderPicture(int(listed->width), int(listed->height)))
                   : nullptr;
        // Scenes ask for the same picture every frame; one line per name is enough.
        if (m_reportedFailures.insert(name).second) {
            logDebug(kTag, "%s picture: %s%s", bytes ? "unreadable" : "missing", name.c_str(),
                     texture ? " (drawn as a placeholder of its size)" : "");
        }
        if (!texture) return nullptr;
        m_textures[name] = texture;
        return texture;
    }
    // The compressed file stays with the texture (a tenth of its pixels, or less), so pixels
    // let go after an upload can be decoded again.
    auto file = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    auto pending = std::make_shared<PendingPixels>(
        [file, size = *size](std::string& error, VisibleArea& visible) {
            std::optional<Image> image = decodePngQuietly(*file, error);
            // The asset build records where its pictures are visible; others are scanned.
            const bool recorded = image && size.visible;
            if (!image) image = placeholderPicture(size.width, size.height);
            premultiplyAlpha(*image);
            visible = recorded ? *size.visible : visibleArea(*image);
            return image;
        });
    Texture* texture = Texture::createPending(size->width, size->height, pending, name);
    texture->setOpaque(size->opaque);
    if (size->visible) texture->setVisibleArea(*size->visible);
    if (m_pool) {
        if (m_paced)
            m_pool->hold(std::move(pending), double(size->width) * size->height);
        else
            m_pool->submit(std::move(pending));
        m_toUpload.emplace_back(texture);
    }
    m_textures[name] = texture;
    return texture;
}

Texture* TextureCache::addArriving(const std::string& name, Size size) {
    const int width = int(size.width), height = int(size.height);
    // Read where the pixels are made; the cache, and so the FileUtils, outlive every frame
    // that draws.
    auto pending = std::make_shared<PendingPixels>(
        [files = &m_files, name, width, height](std::string& error, VisibleArea& visible) {
            const auto bytes = files->readBytes(name);
            std::optional<Image> image = bytes ? decodePngQuietly(*bytes, error) : std::nullopt;
            if (!bytes) error = "not arrived yet";
            if (image && (image->width != width || image->height != height)) {
                error = "not the size the size table gives";
                image.reset();
            }
            if (!image) image = placeholderPicture(width, height);
            premultiplyAlpha(*image);
            visible = visibleArea(*image);
            return image;
        });
    // Never to the decode workers: they would read the file before it is there.
    Texture* texture = Texture::createPending(width, height, std::move(pending), name);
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

std::vector<std::string> TextureCache::names() const {
    std::vector<std::string> names;
    for (const auto& entry : m_textures) names.push_back(entry.first);
    return names;
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

void TextureCache::removeUnusedTextures() {
    // A texture created this frame also has a pending autorelease reference, so "unused"
    // is judged after the pool drains, as the Director does at the end of a frame.
    std::erase_if(m_textures, [this](const auto& entry) {
        return entry.second->referenceCount() == 1 + int(isWaitingForUpload(*entry.second));
    });
}

bool TextureCache::isWaitingForUpload(const Texture& texture) const {
    return std::any_of(m_toUpload.begin(), m_toUpload.end(),
                       [&texture](const RefPtr<Texture>& t) { return t.get() == &texture; });
}

void TextureCache::setDecodeAhead(bool ahead, bool paced) {
    if (ahead && !m_pool) m_pool = std::make_unique<DecodePool>();
    if (!paced) paceDecoding(0);  // none left held
    m_paced = ahead && paced;
    if (!ahead) {
        m_pool.reset();
        m_toUpload.clear();
    }
}

void TextureCache::paceDecoding(double framesUntilShown) {
    // All let go two thirds of the way, so the last ones are made and uploaded before the
    // frame that shows them.
    if (m_pool) m_pool->release(1 / std::max(1.0, framesUntilShown * (2.0 / 3)));
}

void TextureCache::uploadReady(Renderer& renderer, double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool spent = false;
    std::erase_if(m_toUpload, [&](const RefPtr<Texture>& texture) {
        if (texture->referenceCount() == 1) return true;  // nobody wants it any more
        // With no workers to decode ahead, the engine thread decodes here, within the budget.
        if (spent || (DecodePool::kHasWorkers && !texture->pixelsReady())) return false;
        renderer.prepare(*texture);
        spent = std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds;
        return true;
    });
}

void TextureCache::uploadAll(Renderer& renderer) {
    paceDecoding(0);  // the workers decode what is held while this waits
    for (const RefPtr<Texture>& texture : m_toUpload) {
        if (texture->referenceCount() > 1) renderer.prepare(*texture);
    }
    m_toUpload.clear();
}

}  // namespace engine
