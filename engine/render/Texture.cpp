#include "render/Texture.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "base/Log.h"
#include "io/PendingPixels.h"

namespace engine {
namespace {

std::size_t g_liveBytes = 0;
Texture::PixelStats g_stats;

}  // namespace

void premultiplyAlpha(Image& image) {
    std::uint8_t* px = image.pixels.data();
    const std::size_t count = image.pixels.size() / 4;
    // Per pixel, no branches, the division by 255 as shifts: the compiler vectorises it.
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = px + i * 4;
        const unsigned a = p[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned t = p[c] * a + 128;
            p[c] = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        }
    }
}

Rect visibleBounds(const Image& image) {
    const int w = image.width, h = image.height;
    const auto alpha = [&](int x, int y) { return image.pixels[(std::size_t(y) * w + x) * 4 + 3]; };
    int top = 0, bottom = h - 1;
    const auto rowEmpty = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (alpha(x, y)) return false;
        return true;
    };
    while (top < h && rowEmpty(top)) ++top;
    if (top == h) return {};
    while (rowEmpty(bottom)) --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        int x = 0;
        while (x < left && !alpha(x, y)) ++x;
        left = std::min(left, x);
        x = w - 1;
        while (x > right && !alpha(x, y)) --x;
        right = std::max(right, x);
    }
    left = std::max(0, left - 1), top = std::max(0, top - 1);
    right = std::min(w - 1, right + 1), bottom = std::min(h - 1, bottom + 1);
    return {float(left), float(top), float(right - left + 1), float(bottom - top + 1)};
}

VisibleArea visibleArea(const Image& image) {
    VisibleArea area{visibleBounds(image), {}};
    const Rect& box = area.box;
    if (box.size.empty()) return area;
    constexpr int kTile = 32;
    const int x0 = int(box.minX()), y0 = int(box.minY());
    const int x1 = int(box.maxX()), y1 = int(box.maxY());
    const int columns = (x1 - x0 + kTile - 1) / kTile, rows = (y1 - y0 + kTile - 1) / kTile;
    if (columns * rows < 4) return area;
    // A tile is kept when a pixel within one of it shows (linear filtering spreads it there).
    // The box has every such pixel, and a transparent one around them.
    std::vector<std::uint8_t> shown(std::size_t(columns) * rows, 0);
    const auto tiles = [](int at, int origin, int count) {
        return std::pair{std::max(0, (at - 1 - origin) / kTile),
                         std::min(count - 1, std::max(0, at + 1 - origin) / kTile)};
    };
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = &image.pixels[std::size_t(y) * image.width * 4];
        const auto [top, bottom] = tiles(y, y0, rows);
        for (int x = x0; x < x1; ++x) {
            if (!row[x * 4 + 3]) continue;
            const auto [left, right] = tiles(x, x0, columns);
            for (int ty = top; ty <= bottom; ++ty) {
                for (int tx = left; tx <= right; ++tx) shown[std::size_t(ty) * columns + tx] = 1;
            }
        }
    }
    // Runs of shown tiles in each band of rows; a run under one of the same columns in the
    // band above makes that part taller.
    struct Open {
        int from, to;
        std::size_t part;
    };
    std::vector<Open> above, here;
    double area2 = 0;
    for (int ty = 0; ty < rows; ++ty) {
        here.clear();
        const float top = float(y0 + ty * kTile),
                    bottom = float(std::min(y1, y0 + (ty + 1) * kTile));
        for (int tx = 0; tx < columns;) {
            if (!shown[std::size_t(ty) * columns + tx]) {
                ++tx;
                continue;
            }
            const int from = tx;
            while (tx < columns && shown[std::size_t(ty) * columns + tx]) ++tx;
            const float left = float(x0 + from * kTile),
                        right = float(std::min(x1, x0 + tx * kTile));
            const auto same = std::find_if(above.begin(), above.end(), [&](const Open& o) {
                return o.from == from && o.to == tx;
            });
            std::size_t part;
            if (same != above.end()) {
                part = same->part;
                area.parts[part].size.height = bottom - area.parts[part].minY();
            } else {
                part = area.parts.size();
                area.parts.push_back({left, top, right - left, bottom - top});
            }
            area2 += double(right - left) * (bottom - top);
            here.push_back({from, tx, part});
        }
        std::swap(above, here);
    }
    if (area2 > 0.5 * double(box.size.width) * box.size.height) area.parts.clear();
    return area;
}

Texture* Texture::create(Image image) {
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * image.height * 4) {
        return nullptr;
    }
    auto* texture = new Texture(image.width, image.height);
    texture->autorelease();
    premultiplyAlpha(image);
    texture->m_image = std::move(image);
    return texture;
}

Texture* Texture::createPending(int width, int height, std::shared_ptr<PendingPixels> pixels,
                                std::string name) {
    if (width <= 0 || height <= 0 || !pixels) return nullptr;
    auto* texture = new Texture(width, height);
    texture->autorelease();
    texture->m_pending = std::move(pixels);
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
    g_liveBytes -= std::size_t(m_width) * m_height * 4;
}

const Image& Texture::pixels() const {
    if (!m_hasPixels && m_transparent) {
        m_image = Image{m_width, m_height,
                        std::vector<std::uint8_t>(std::size_t(m_width) * m_height * 4)};
        m_hasPixels = true;
    }
    if (!m_hasPixels) takePending();
    return m_image;
}

bool Texture::pixelsReady() const {
    return m_hasPixels || m_transparent || m_pending->ready();
}

void Texture::setVisibleArea(VisibleArea area) {
    m_box = area.box;
    m_parts = std::move(area.parts);
    m_hasBox = true;
}

void Texture::releasePixels() {
    if (!m_pending || !m_hasPixels) return;
    m_image = Image{};
    m_hasPixels = false;
}

std::optional<Image> Texture::takePixelsForUpload() {
    if (!m_pending) return std::nullopt;
    if (!m_hasPixels) takePending();
    m_hasPixels = false;
    return std::exchange(m_image, Image{});
}

void Texture::takePending() const {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    VisibleArea visible{Rect{0, 0, float(m_width), float(m_height)}, {}};
    std::optional<Image> image = m_pending->take(error, visible);
    // The header was sound but the rest is not: what the maker gave instead, or transparent.
    if (!error.empty())
        logDebug("TextureCache", "unreadable picture: %s (%s)", m_name.c_str(), error.c_str());
    if (!error.empty()) m_opaque = false;  // the stand-in may have transparent pixels
    if (!image || image->width != m_width || image->height != m_height) {
        m_opaque = false;
        image = Image{m_width, m_height,
                      std::vector<std::uint8_t>(std::size_t(m_width) * m_height * 4)};
    }
    m_image = std::move(*image);
    m_hasPixels = true;
    m_box = visible.box;
    m_parts = std::move(visible.parts);
    m_hasBox = true;
    ++g_stats.taken;
    g_stats.seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t Texture::liveBytes() {
    return g_liveBytes;
}

const Texture::PixelStats& Texture::pixelStats() {
    return g_stats;
}

}  // namespace engine
