/*
 * Puts a text under a keyword into a PNG held in memory and reads it back, without decoding the
 * picture. Both directions first cut the bytes into chunks; writing then copies these ranges
 * through, leaves out an older uncompressed text with the same keyword, and inserts the new one
 * just before IEND. An empty chunk list stands for an unusable file, and bytes after IEND are not
 * carried over.
 */
#include "PngText.h"

#include <zlib.h>

#include <cstring>

namespace lumisette {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct Chunk {
    std::size_t start;  ///< offset of its length field
    std::size_t size;   ///< of its data
    std::string type;
    // Points into the buffer given to chunks(), so it holds only while that vector lives
    // unchanged.
    const std::uint8_t* data;
    bool crcHolds;
};

std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Most significant byte first, as PNG stores numbers: 300 becomes 0, 0, 1, 44.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

/// Every chunk up to and including IEND; empty when the signature or a chunk is broken.
std::vector<Chunk> chunks(const std::vector<std::uint8_t>& png) {
    std::vector<Chunk> found;
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return {};
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t size = readU32(&png[at]);
        // Length, type and CRC take 12 bytes around the data. The loop condition has made sure
        // that at least 12 remain, so this subtraction cannot wrap.
        if (size > png.size() - at - 12) return {};
        const std::uint8_t* typeAndData = &png[at + 4];
        // The CRC covers type and data, hence size + 4. A mismatch is only recorded here;
        // readPngText passes over such a chunk.
        const std::uint32_t crc = std::uint32_t(crc32(0, typeAndData, uInt(size + 4)));
        found.push_back({at, size, std::string(reinterpret_cast<const char*>(typeAndData), 4),
                         typeAndData + 4, crc == readU32(typeAndData + 4 + size)});
        if (found.back().type == "IEND") return found;
        at += size + 12;
    }
    return {};  // no IEND: truncated
}

/// The text of an uncompressed iTXt chunk with this keyword.
std::optional<std::string> itxtText(const Chunk& c, const std::string& keyword) {
    // The 5 counts the zero after the keyword, two compression bytes and the ends of two empty tag
    // fields.
    if (c.type != "iTXt" || c.size < keyword.size() + 5) return std::nullopt;
    const char* p = reinterpret_cast<const char*>(c.data);
    const char* end = p + c.size;
    if (std::memcmp(p, keyword.data(), keyword.size()) != 0 || p[keyword.size()] != '\0') {
        return std::nullopt;
    }
    p += keyword.size() + 1;
    if (p[0] != 0 || p[1] != 0) return std::nullopt;  // compressed: never written by us
    p += 2;
    for (int field = 0; field < 2; ++field) {  // language tag, translated keyword
        // After the first field p may equal end; memchr then searches zero bytes and returns null.
        p = static_cast<const char*>(std::memchr(p, '\0', std::size_t(end - p)));
        if (!p) return std::nullopt;
        ++p;
    }
    return std::string(p, end);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> withPngText(const std::vector<std::uint8_t>& png,
                                                     const std::string& keyword,
                                                     const std::string& text) {
    const std::vector<Chunk> all = chunks(png);
    if (all.empty() || keyword.empty() || keyword.size() > 79) return std::nullopt;
    std::vector<std::uint8_t> out(png.begin(), png.begin() + 8);
    for (const Chunk& c : all) {
        if (itxtText(c, keyword)) continue;  // replaced below
        if (c.type == "IEND") {
            std::vector<std::uint8_t> chunk = {'i', 'T', 'X', 't'};
            chunk.insert(chunk.end(), keyword.begin(), keyword.end());
            chunk.insert(chunk.end(), {0, 0, 0, 0, 0});  // end, no compression, no tags
            chunk.insert(chunk.end(), text.begin(), text.end());
            // The buffer starts with the type, which the CRC includes but the length does not: a
            // 14-byte keyword and 100 bytes of text make 123 bytes and a length of 119.
            appendU32(out, std::uint32_t(chunk.size() - 4));
            out.insert(out.end(), chunk.begin(), chunk.end());
            appendU32(out, std::uint32_t(crc32(0, chunk.data(), uInt(chunk.size()))));
        }
        out.insert(out.end(), png.begin() + std::ptrdiff_t(c.start),
                   png.begin() + std::ptrdiff_t(c.start + c.size + 12));
    }
    return out;
}

std::optional<std::string> readPngText(const std::vector<std::uint8_t>& png,
                                       const std::string& keyword) {
    for (const Chunk& c : chunks(png)) {
        if (!c.crcHolds) continue;
        // An empty text still counts as found, because the optional then holds a value.
        if (auto text = itxtText(c, keyword)) return text;
    }
    return std::nullopt;
}

}  // namespace lumisette
