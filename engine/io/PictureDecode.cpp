#include "io/PictureDecode.h"

#include <optional>

#include "io/PicturePlaceholder.h"

namespace engine {

Image decodePicture(const std::vector<std::uint8_t>& file, const PngSize& size, std::string& error,
                    VisibleArea& visible) {
    std::optional<Image> image = decodePngQuietly(file, error);
    if (image && (image->width != size.width || image->height != size.height)) {
        error = "not the size the size table gives";
        image.reset();
    }
    // The asset build records where its pictures are visible; others are scanned.
    const bool recorded = image && size.visible;
    if (!image) image = placeholderPicture(size.width, size.height);
    premultiplyAlpha(*image);
    visible = recorded ? *size.visible : visibleArea(*image);
    return std::move(*image);
}

void premultiplyAlpha(Image& image) {
    std::uint8_t* px = image.pixels.data();
    const std::size_t count = image.pixels.size() / 4;
    // Per pixel, no branches, the division by 255 as shifts: the compiler vectorises it.
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = px + i * 4;
        const unsigned a = p[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned t = p[c] * a + 128;
            p[c] = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        }
    }
}

}  // namespace engine
