#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Image.h"
#include "io/PngCodec.h"
#include "io/VisibleArea.h"

namespace engine {

/// A picture file's pixels as they are drawn: decoded, premultiplied, and where they are
/// visible (the area `size` says the file records, else scanned). Pixels that do not decode,
/// or not to `size`, are the placeholder of that size, the reason in `error`. Any thread: the
/// whole of a decode worker's job.
Image decodePicture(const std::vector<std::uint8_t>& file, const PngSize& size, std::string& error,
                    VisibleArea& visible);

/// Straight to premultiplied alpha, rounding to nearest: c × a / 255.
void premultiplyAlpha(Image& image);

}  // namespace engine
