/*
 * Finds which part of a picture shows, from the alpha byte of its four-byte pixels. The box is
 * found first; visibleArea then lays a grid of tiles over it, marks the tiles that a showing pixel
 * touches or borders, and merges marked tiles into rectangles. A grid of fewer than four tiles
 * yields no parts, so the box alone then describes the picture.
 */
#include "io/VisibleArea.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace engine {

// A single showing pixel at (5, 5) of a 10 × 10 picture gives left = right = 5, widened to 4 and
// 6, hence the box {4, 4, 3, 3}.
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
    // Also taken for a picture of zero height. Past this point row top has a showing pixel, so the
    // scan for bottom stops there at the latest.
    if (top == h) return {};
    while (rowEmpty(bottom)) --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        // Each row is searched only outside the edges found so far, as a pixel between them cannot
        // move either.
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
    // First and last tile within one pixel of at. With origin 0, 40 gives 1 and 1, but 32 gives 0
    // and 1, since 31 / 32 is 0.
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
        // An index, since push_back may move the parts in memory.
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
            // Both ends must match, or the grown part would not be a rectangle.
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
    // The parts do not overlap, so area2 is what they fill: in a 128 × 128 box nine full tiles
    // (9216 of 16384) are dropped, eight (8192) are kept.
    if (area2 > 0.5 * double(box.size.width) * box.size.height) area.parts.clear();
    return area;
}

}  // namespace engine
