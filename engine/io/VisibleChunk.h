#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "io/VisibleArea.h"

namespace engine {

/// The asset build records in each picture where it is visible, in a private PNG chunk, so
/// that decoding need not scan the pixels for it. Type, then data: version 1 (one byte), the
/// box x, y, width, height (uint16 each), the part count (uint32) and each part's x, y,
/// width, height (uint16 each), big-endian, in pixels, rows from the top.
inline constexpr char kVisibleChunkType[] = "lmVb";

/// The area in a chunk's data for a picture of `width` × `height`; nullopt, with the reason
/// in `why`, when the data is malformed or its box or parts leave the picture (a part must
/// lie in the box; an empty box has no parts).
std::optional<VisibleArea> readVisibleChunk(const std::uint8_t* data, std::size_t length, int width,
                                            int height, std::string& why);

}  // namespace engine
