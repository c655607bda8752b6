#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Image.h"
#include "io/VisibleArea.h"

namespace engine {

/// Decodes any PNG (palette, grey, 16-bit, interlaced, with or without alpha or tRNS) to RGBA8
/// straight alpha, rows top-down. Corrupt or truncated data gives nullopt and one debug line.
std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes);

/// As `decodePng`, without logging (for other threads): a failure leaves its reason in `error`.
std::optional<Image> decodePngQuietly(const std::vector<std::uint8_t>& bytes, std::string& error);

/// The picture size from the header, without decoding, once the file's chunks are whole from
/// the signature to IEND (a cut-off file fails here). Nullopt, with one debug line, otherwise.
/// With it, where the picture is visible when the file records that (see VisibleChunk.h); a
/// record that is unsound is left out, with one debug line.
struct PngSize {
    int width = 0;
    int height = 0;
    std::optional<VisibleArea> visible;
    /// Grey, RGB or palette without a tRNS chunk: every pixel fully opaque.
    bool opaque = false;
};
std::optional<PngSize> readPngSize(const std::vector<std::uint8_t>& bytes);

/// Encodes RGBA8 straight-alpha pixels as 8-bit RGBA, or RGB when `withAlpha` is false (the
/// alpha channel is dropped). Empty for an empty or inconsistent image.
std::vector<std::uint8_t> encodePng(const Image& image, bool withAlpha);

}  // namespace engine
