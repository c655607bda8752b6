#include "render/TextureLoader.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "base/Log.h"
#include "io/DecodePool.h"
#include "io/FileUtils.h"
#include "io/PendingPixels.h"
#include "io/PictureDecode.h"
#include "io/PngCodec.h"
#include "render/Renderer.h"

namespace engine {
namespace {
constexpr const char* kTag = "TextureLoader";
TextureLoader::DecodeStats g_stats;
}  // namespace

TextureLoader::TextureLoader(FileUtils& files) : m_files(files) {}

TextureLoader::~TextureLoader() = default;

Texture* TextureLoader::addImage(const std::string& name) {
    if (Texture* cached = find(name)) return cached;
    return load(name, m_files.readBytes(name));
}

Texture* TextureLoader::addFile(const std::string& name, std::vector<std::uint8_t> file) {
    return load(name, std::move(file));
}

Texture* TextureLoader::load(const std::string& name,
                             std::optional<std::vector<std::uint8_t>> bytes) {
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
            return decodePicture(*file, size, error, visible);
        });
    Texture* texture = Texture::createFromFile(size->width, size->height, pending, name);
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

Texture* TextureLoader::addArriving(const std::string& name, Size size) {
    const PngSize listed{int(size.width), int(size.height)};
    // Read where the pixels are made; the loader, and so the FileUtils, outlive every frame
    // that draws.
    auto pending = std::make_shared<PendingPixels>(
        [files = &m_files, name, listed](std::string& error, VisibleArea& visible) {
            const auto bytes = files->readBytes(name);
            Image image =
                decodePicture(bytes ? *bytes : std::vector<std::uint8_t>{}, listed, error, visible);
            if (!bytes) error = "not arrived yet";
            return image;
        });
    // Never to the decode workers: they would read the file before it is there.
    Texture* texture =
        Texture::createFromFile(listed.width, listed.height, std::move(pending), name);
    m_textures[name] = texture;
    return texture;
}

Texture* TextureLoader::addImage(const std::string& name, Image image) {
    Texture* texture = Texture::create(std::move(image));
    if (!texture) {
        logDebug(kTag, "empty picture registered as %s", name.c_str());
        return nullptr;
    }
    m_textures[name] = texture;
    m_reportedFailures.erase(name);
    return texture;
}

Texture* TextureLoader::find(const std::string& name) const {
    const auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.get();
}

std::vector<std::string> TextureLoader::names() const {
    std::vector<std::string> names;
    for (const auto& entry : m_textures) names.push_back(entry.first);
    return names;
}

void TextureLoader::removeAllTextures() {
    m_textures.clear();
}

void TextureLoader::removeUnusedTextures() {
    // A texture created this frame also has a pending autorelease reference, so "unused"
    // is judged after the pool drains, as the Director does at the end of a frame.
    std::erase_if(m_textures, [this](const auto& entry) {
        return entry.second->referenceCount() == 1 + int(isWaitingForUpload(*entry.second));
    });
}

bool TextureLoader::isWaitingForUpload(const Texture& texture) const {
    return std::any_of(m_toUpload.begin(), m_toUpload.end(),
                       [&texture](const RefPtr<Texture>& t) { return t.get() == &texture; });
}

void TextureLoader::setDecodeAhead(bool ahead, bool paced) {
    if (ahead && !m_pool) m_pool = std::make_unique<DecodePool>();
    if (!paced) paceDecoding(0);  // none left held
    m_paced = ahead && paced;
    if (!ahead) {
        m_pool.reset();
        m_toUpload.clear();
    }
}

void TextureLoader::paceDecoding(double framesUntilShown) {
    // All let go two thirds of the way, so the last ones are made and uploaded before the
    // frame that shows them.
    if (m_pool) m_pool->release(1 / std::max(1.0, framesUntilShown * (2.0 / 3)));
}

void TextureLoader::uploadReady(Renderer& renderer, double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool spent = false;
    std::erase_if(m_toUpload, [&](const RefPtr<Texture>& texture) {
        if (texture->referenceCount() == 1) return true;  // nobody wants it any more
        if (texture->backendData()) return true;          // drawn already, so uploaded there
        // With no workers to decode ahead, the engine thread decodes here, within the budget.
        if (spent || (DecodePool::kHasWorkers && !texture->pixelsReady())) return false;
        renderer.upload(*texture, std::move(*takePixels(*texture)));
        spent = std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds;
        return true;
    });
}

void TextureLoader::uploadAll(Renderer& renderer) {
    paceDecoding(0);  // the workers decode what is held while this waits
    for (const RefPtr<Texture>& texture : m_toUpload) {
        if (texture->referenceCount() > 1 && !texture->backendData())
            renderer.upload(*texture, std::move(*takePixels(*texture)));
    }
    m_toUpload.clear();
}

const Image& TextureLoader::pixels(Texture& texture) {
    if (texture.m_hasPixels || !texture.m_job) return texture.pixels();
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const Size size = texture.pixelSize();
    const int width = int(size.width), height = int(size.height);
    VisibleArea visible{Rect{0, 0, size.width, size.height}, {}};
    std::optional<Image> image = texture.m_job->take(error, visible);
    // The header was sound but the rest is not: what the job gave instead, or transparent.
    if (!error.empty()) {
        logDebug(kTag, "unreadable picture: %s (%s)", texture.m_name.c_str(), error.c_str());
        texture.m_opaque = false;  // the stand-in may have transparent pixels
    }
    if (!image || image->width != width || image->height != height) {
        texture.m_opaque = false;
        image = Image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    }
    texture.m_image = std::move(*image);
    texture.m_hasPixels = true;
    texture.setVisibleArea(std::move(visible));
    ++g_stats.taken;
    g_stats.seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return texture.m_image;
}

std::optional<Image> TextureLoader::takePixels(Texture& texture) {
    if (!texture.m_job) return std::nullopt;
    pixels(texture);
    texture.m_hasPixels = false;
    return std::exchange(texture.m_image, Image{});
}

const TextureLoader::DecodeStats& TextureLoader::decodeStats() {
    return g_stats;
}

}  // namespace engine
