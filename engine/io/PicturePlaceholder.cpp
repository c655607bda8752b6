/*
 * Looks up picture sizes in a text table and paints a checkered placeholder of a given size.
 * `PictureSizes` reads the table through `FileUtils` at the first lookup and keeps the result; the
 * painting does not depend on it.
 */
#include "io/PicturePlaceholder.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "io/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTable = "picture-sizes.txt";
constexpr int kMaxSide = 4096;

// Each line is "width height name": "64 32 ui/my icon.png" gives 64 by 32, and the name keeps its
// spaces. Malformed lines and sides outside 1 to `kMaxSide` are skipped, and the last line for a
// name wins.
std::map<std::string, Size> parseTable(std::string_view text) {
    std::map<std::string, Size> sizes;
    while (!text.empty()) {
        // Without a newline `find` gives npos, which is cut to the text's size, so an unterminated
        // last line is read too.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        int width = 0, height = 0;
        auto [p, e1] = std::from_chars(line.data(), line.data() + line.size(), width);
        if (e1 != std::errc() || p == line.data() + line.size() || *p != ' ') continue;
        auto [q, e2] = std::from_chars(p + 1, line.data() + line.size(), height);
        if (e2 != std::errc() || q == line.data() + line.size() || *q != ' ') continue;
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) continue;
        const std::string_view name(q + 1, std::size_t(line.data() + line.size() - (q + 1)));
        if (!name.empty()) sizes[std::string(name)] = Size{float(width), float(height)};
    }
    return sizes;
}

}  // namespace

std::optional<Size> PictureSizes::find(const FileUtils& files, const std::string& name) {
    // A missing table is kept as an empty map, so later lookups do not search for the file again.
    if (!m_sizes) {
        const auto bytes = files.readBytes(kTable);
        m_sizes = bytes ? parseTable({reinterpret_cast<const char*>(bytes->data()), bytes->size()})
                        : std::map<std::string, Size>{};
    }
    const auto it = m_sizes->find(name);
    if (it == m_sizes->end()) return std::nullopt;
    return it->second;
}

Image placeholderPicture(int width, int height) {
    Image image{width, height, {}};
    image.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    // 256 by 128 gives a frame of 4 pixels; a side under 32 still gets 1.
    const int frame = std::max(1, std::min(width, height) / 32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(std::size_t(y) * std::size_t(width) + x) * 4];
            const bool edge = x < frame || y < frame || x >= width - frame || y >= height - frame;
            // Tiles are 16 pixels wide: at x 20, y 5 the sum is 1, so white; at x 20, y 20 it is
            // 2, so magenta.
            const bool magenta = ((x / 16) + (y / 16)) % 2 == 0;
            const std::uint8_t full = edge ? 40 : 255;
            p[0] = full;
            p[1] = edge ? 40 : magenta ? 0 : 255;
            p[2] = full;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace engine
