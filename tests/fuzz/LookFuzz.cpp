// What --look reads of a photo: its look chunk, then the look. An input that is a PNG is
// taken as the photo; any other input as the look's text, in a small photo of its own. The
// answer is the look or one short refusal, however large or deep the input.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PhotoLook.h"
#include "PngText.h"
#include "base/Image.h"
#include "io/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::uint8_t> photo =
        engine::encodePng(engine::Image{1, 1, std::vector<std::uint8_t>(4, 255)}, true);
    std::vector<std::uint8_t> png(data, data + size);
    if (size < 8 || std::memcmp(data, photo.data(), 8) != 0) {
        png = *lumisette::withPngText(photo, lumisette::kLookKeyword,
                                      std::string(reinterpret_cast<const char*>(data), size));
    }
    const auto json = lumisette::readPngText(png, lumisette::kLookKeyword);
    if (!json) return 0;
    std::string problem;
    const auto restore = lumisette::parseLook(*json, problem);
    if (restore) {
        restore();
    } else if (problem.empty() || problem.size() > 200) {
        std::abort();  // a refusal says why, in a few words
    }
    return 0;
}
