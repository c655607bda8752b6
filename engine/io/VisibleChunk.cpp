/*
 * Turns the bytes of a visible-area record into a VisibleArea: a version, a bounding box, a part
 * count, then the parts. readVisibleChunk settles the length before it reads, because Reader
 * checks no bounds, and then tests that the rectangles nest. A failed test leaves its reason in
 * `why` and returns nothing, so no half-read area gets out.
 */
#include "io/VisibleChunk.h"

namespace engine {
namespace {

constexpr std::uint8_t kVersion = 1;
// Version, four 16-bit box fields and a 32-bit count: 1 + 8 + 4 = 13 bytes.
constexpr std::size_t kHeader = 1 + 4 * 2 + 4;
constexpr std::size_t kPart = 4 * 2;

struct Reader {
    const std::uint8_t* at;
    int u16() {
        const int v = at[0] << 8 | at[1];
        at += 2;
        return v;
    }
    std::uint32_t u32() {
        const std::uint32_t v = std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 |
                                std::uint32_t(at[2]) << 8 | std::uint32_t(at[3]);
        at += 4;
        return v;
    }
    Rect rect() {
        // The declarators are evaluated left to right, which keeps the reads in the order of the
        // bytes.
        const int x = u16(), y = u16(), w = u16(), h = u16();
        return {float(x), float(y), float(w), float(h)};
    }
};

bool inside(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() &&
           inner.maxX() <= outer.maxX() && inner.maxY() <= outer.maxY();
}

}  // namespace

std::optional<VisibleArea> readVisibleChunk(const std::uint8_t* data, std::size_t length, int width,
                                            int height, std::string& why) {
    // The version is tested before the full header length, so a short record of another version is
    // reported by its version.
    if (length < 1 || data[0] != kVersion) {
        why = length < 1 ? "empty" : "version " + std::to_string(data[0]);
        return std::nullopt;
    }
    if (length < kHeader) {
        why = "cut off";
        return std::nullopt;
    }
    Reader in{data + 1};
    VisibleArea area;
    area.box = in.rect();
    const std::uint32_t count = in.u32();
    // The length must match exactly: two parts need 13 + 16 = 29 bytes, and surplus bytes are
    // refused like missing ones.
    if (length != kHeader + std::size_t(count) * kPart) {
        why = std::to_string(count) + " parts in " + std::to_string(length) + " bytes";
        return std::nullopt;
    }
    const Rect picture{0, 0, float(width), float(height)};
    if (!inside(area.box, picture)) {
        why = "box outside the picture";
        return std::nullopt;
    }
    // An empty box passes only as the all-zero rectangle without parts.
    if (area.box.size.empty() && (count || area.box != Rect{})) {
        why = "an empty box with a place or parts";
        return std::nullopt;
    }
    area.parts.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        area.parts.push_back(in.rect());
        // The box already lies within the picture, so a part inside the box does too.
        if (area.parts.back().size.empty() || !inside(area.parts.back(), area.box)) {
            why = "part outside the box";
            return std::nullopt;
        }
    }
    return area;
}

}  // namespace engine
