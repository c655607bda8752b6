// The PNG decoder, and encoding what it decoded.
#include <cstdint>
#include <vector>

#include "io/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = engine::decodePng(std::vector<std::uint8_t>(data, data + size));
    if (image && image->width * image->height <= 256 * 256) engine::encodePng(*image, true);
    return 0;
}
