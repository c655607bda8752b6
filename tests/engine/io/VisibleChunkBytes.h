#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/Rect.h"

/// Builds the asset build's visible-area chunk, and files that carry it, for tests.
namespace visible_chunk {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& out, int v) {
    out.push_back(std::uint8_t(v >> 8)), out.push_back(std::uint8_t(v));
}
inline void put32(Bytes& out, std::uint32_t v) {
    put16(out, int(v >> 16)), put16(out, int(v & 0xFFFF));
}
inline void putRect(Bytes& out, const engine::Rect& r) {
    for (float v : {r.minX(), r.minY(), r.size.width, r.size.height}) put16(out, int(v));
}

/// The chunk's data: version, box, part count, parts.
inline Bytes data(const engine::Rect& box, const std::vector<engine::Rect>& parts,
                  std::uint8_t version = 1) {
    Bytes out{version};
    putRect(out, box);
    put32(out, std::uint32_t(parts.size()));
    for (const engine::Rect& part : parts) putRect(out, part);
    return out;
}

/// A whole chunk of `type` with `payload`: length, type, data, CRC (made wrong when asked).
inline Bytes chunk(const Bytes& payload, bool goodCrc = true, const char* type = "lmVb") {
    Bytes out(8 + payload.size());
    const std::uint32_t n = std::uint32_t(payload.size());
    const std::uint8_t length[4] = {std::uint8_t(n >> 24), std::uint8_t(n >> 16),
                                    std::uint8_t(n >> 8), std::uint8_t(n)};
    std::memcpy(out.data(), length, 4);
    std::memcpy(out.data() + 4, type, 4);
    if (n) std::memcpy(out.data() + 8, payload.data(), n);
    const std::uint32_t crc = crc32(crc32(0, nullptr, 0), &out[4], uInt(4 + n));
    put32(out, goodCrc ? crc : crc ^ 1);
    return out;
}

/// `png` (as encodePng writes it) with `chunks` placed right after its header.
inline Bytes insertAfterHeader(Bytes png, const std::vector<Bytes>& chunks) {
    auto at = png.begin() + 8 + 25;
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it)
        at = png.insert(at, it->begin(), it->end());
    return png;
}

}  // namespace visible_chunk
