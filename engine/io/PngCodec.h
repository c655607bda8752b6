#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/Image.h"

namespace engine {

/// Decodes any PNG (palette, grey, 16-bit, interlaced, with or without alpha or tRNS) to RGBA8
/// straight alpha, rows top-down. Corrupt or truncated data gives nullopt and one debug line.
std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes);

/// Encodes RGBA8 straight-alpha pixels as 8-bit RGBA, or RGB when `withAlpha` is false (the
/// alpha channel is dropped). Empty for an empty or inconsistent image.
std::vector<std::uint8_t> encodePng(const Image& image, bool withAlpha);

}  // namespace engine
