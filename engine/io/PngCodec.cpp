/*
 * Converts between PNG bytes in memory and RGBA8 images through libpng, and checks a PNG's chunks
 * without decoding its pixels. Decoding and encoding share one shape: the public function creates
 * the libpng structs and every buffer, calls setjmp, then hands them by reference to a helper that
 * does the libpng work. A libpng error stores its message in ErrorState and jumps back to that
 * setjmp, where the function returns an empty result and its locals are destroyed as usual. The
 * size reader uses no libpng structs and walks the chunks by hand.
 */
#include "io/PngCodec.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <string>

#include "base/Log.h"
#include "io/VisibleChunk.h"

namespace engine {
namespace {

constexpr const char* kTag = "PngCodec";
// Guards against absurd headers before we allocate (a 16k × 16k picture is already 1 GiB).
constexpr png_uint_32 kMaxDimension = 16384;

// The read position must live across calls, because libpng asks for the data in many small pieces.
struct ReadSource {
    const std::vector<std::uint8_t>* bytes;
    std::size_t offset = 0;
};

struct ErrorState {
    std::jmp_buf jump;
    std::string message;
};

// Must not return, since libpng cannot continue after an error. The jump runs no destructors in
// the frames it leaves, so those frames may hold only trivial locals.
void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
    // Copied before the jump, because the text may sit in a frame that the jump abandons.
    state->message = message ? message : "unknown error";
    std::longjmp(state->jump, 1);
}

void onWarning(png_structp, png_const_charp) {}  // benign (e.g. bad sRGB profile)

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    // The offset never passes the size, so the subtraction cannot wrap. With 100 bytes and offset
    // 96, a request for 8 fails because only 4 are left.
    if (source->bytes->size() - source->offset < length) png_error(png, "truncated data");
    std::memcpy(out, source->bytes->data() + source->offset, length);
    source->offset += length;
}

void writeToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng falls back to its stdio flush when given no function, and that would treat the output
// vector as a FILE.
void flushNothing(png_structp) {}

/// Owns the libpng read structs; destroyed on every path, including after a longjmp (the
/// object lives outside the setjmp frame).
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Runs correctly after a partial setup too: with no info struct created, a null goes in its
    // place.
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// Work done between setjmp and return must not keep non-trivial locals alive across the
// longjmp, so the decoding steps live in their own function taking everything by pointer,
// never inlined into the function that calls setjmp.
[[gnu::noinline]] bool decodeInto(PngReader& reader, ReadSource& source, Image& image,
                                  std::vector<png_bytep>& rows) {
    png_set_read_fn(reader.png, &source, readFromMemory);
    png_read_info(reader.png, reader.info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(reader.png, reader.info, &width, &height, &depth, &colour, &interlace, nullptr,
                 nullptr);
    // Checked before the pixel buffer is sized. The limit also keeps both sides within int.
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) {
        png_error(reader.png, "unsupported picture size");
    }

    // From here to the row check, each source format is turned into four 8-bit channels. A palette
    // picture with tRNS, for example, becomes RGB, then gains alpha from tRNS, and the filler has
    // nothing to add.
    if (depth == 16) png_set_strip_16(reader.png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(reader.png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(reader.png);
    if (png_get_valid(reader.png, reader.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(reader.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(reader.png);
    }
    png_set_filler(reader.png, 0xFF, PNG_FILLER_AFTER);  // no-op when alpha is present
    png_set_interlace_handling(reader.png);
    // Applies the transformations requested above to the info struct, so the row size read next is
    // that of the output, not of the file.
    png_read_update_info(reader.png, reader.info);
    // The row pointers below are spaced width * 4 bytes apart, so a longer row would overrun its
    // neighbour and, at the last row, the buffer.
    if (png_get_rowbytes(reader.png, reader.info) != std::size_t(width) * 4) {
        png_error(reader.png, "unexpected row layout");
    }

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(std::size_t(width) * height * 4);
    rows.resize(height);
    // The pointers go into image.pixels, which must not be resized again until the read is over.
    // At width 100, row 2 starts at byte 800.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = &image.pixels[std::size_t(y) * width * 4];
    png_read_image(reader.png, rows.data());
    // Reads on through IEND, so a file cut off after its pixel data still fails.
    png_read_end(reader.png, nullptr);
    return true;
}

[[gnu::noinline]] bool encodeInto(PngWriter& writer, const Image& image, bool withAlpha,
                                  std::vector<std::uint8_t>& out, std::vector<std::uint8_t>& rgb,
                                  std::vector<png_const_bytep>& rows) {
    png_set_write_fn(writer.png, &out, writeToMemory, flushNothing);
    png_set_IHDR(writer.png, writer.info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);

    const std::size_t w = std::size_t(image.width);
    rows.resize(std::size_t(image.height));
    if (withAlpha) {
        for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = &image.pixels[y * w * 4];
    } else {
        // The packed copy belongs to the caller, so it is freed even when libpng jumps out. Pixel
        // 5 moves from byte 20 to byte 15, leaving its alpha behind.
        rgb.resize(w * rows.size() * 3);
        for (std::size_t i = 0, n = w * rows.size(); i < n; ++i) {
            std::memcpy(&rgb[i * 3], &image.pixels[i * 4], 3);
        }
        for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = &rgb[y * w * 3];
    }
    png_write_image(writer.png, const_cast<png_bytepp>(rows.data()));
    png_write_end(writer.png, nullptr);
    return true;
}

}  // namespace

std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes) {
    std::string error;
    std::optional<Image> image = decodePngQuietly(bytes, error);
    if (!image) logDebug(kTag, "%s", error.c_str());
    return image;
}

std::optional<Image> decodePngQuietly(const std::vector<std::uint8_t>& bytes, std::string& error) {
    // The length test comes first because the signature comparison reads eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "not a PNG (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    // Declared before the reader, so it is destroyed after the libpng struct that holds its
    // address.
    ErrorState errors;
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, onError, onWarning);
    if (!reader.png) return std::nullopt;
    reader.info = png_create_info_struct(reader.png);
    if (!reader.info) return std::nullopt;

    // Starts at offset 0, signature included, since libpng is not told that it was already
    // checked.
    ReadSource source{&bytes};
    Image image;
    std::vector<png_bytep> rows;
    // Zero on the first pass; 1 when onError jumps back here. The image may then be partly filled
    // and is dropped.
    if (setjmp(errors.jump)) {
        error = "cannot decode PNG: " + errors.message;
        return std::nullopt;
    }
    decodeInto(reader, source, image, rows);
    return image;
}

std::optional<PngSize> readPngSize(const std::vector<std::uint8_t>& bytes) {
    const auto be32 = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
               std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
    };
    const auto fail = [&](const char* why) -> std::optional<PngSize> {
        logDebug(kTag, "cannot read PNG: %s (%zu bytes)", why, bytes.size());
        return std::nullopt;
    };
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return fail("not a PNG");
    PngSize size;
    std::string unsound;  // why a visible-area record is not used
    bool recorded = false;
    // Each chunk: length, type, data, CRC.
    for (std::size_t at = 8, index = 0;; ++index) {
        // Twelve bytes are a chunk's length, type and CRC without data. `at` never exceeds the
        // size, so the subtraction cannot wrap.
        if (bytes.size() - at < 12) return fail("cut off");
        const std::uint32_t length = be32(at);
        // Compared by subtraction, so a huge stored length cannot overflow a sum.
        if (length > bytes.size() - at - 12) return fail("cut off");
        const char* type = reinterpret_cast<const char*>(&bytes[at + 4]);
        if (index == 0) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return fail("no header");
            const std::uint32_t w = be32(at + 8), h = be32(at + 12);
            if (w == 0 || h == 0 || w > kMaxDimension || h > kMaxDimension) {
                return fail("unsupported picture size");
            }
            size = {int(w), int(h), std::nullopt};
            // The header's data starts at byte 16; width and height take eight bytes and the bit
            // depth one, which puts the colour type at byte 25.
            const std::uint8_t colourType = bytes[at + 8 + 9];
            // Grey, RGB and palette pictures are opaque unless a tRNS chunk follows.
            size.opaque = colourType == 0 || colourType == 2 || colourType == 3;
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            size.opaque = false;
        } else if (std::memcmp(type, kVisibleChunkType, 4) == 0 && unsound.empty()) {
            const std::uint8_t* data = &bytes[at + 8];
            if (recorded) {
                // The CRC covers type and data but not the length field, hence 4 + length bytes
                // from the type.
                unsound = "recorded twice";
            } else if (be32(at + 8 + length) !=
                       crc32(crc32(0, nullptr, 0), &bytes[at + 4], uInt(4 + length))) {
                unsound = "bad CRC";
            } else {
                size.visible = readVisibleChunk(data, length, size.width, size.height, unsound);
            }
            // Set even for a rejected record. A second record marks both as unsound, and the first
            // one's area is cleared at IEND.
            recorded = true;
        }
        // The only successful way out, so a tRNS or visible-area chunk anywhere before it counts;
        // bytes after it are not looked at.
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (!unsound.empty()) {
                size.visible.reset();
                logDebug(kTag, "visible area recorded in the picture ignored: %s", unsound.c_str());
            }
            return size;
        }
        at += 12 + std::size_t(length);
    }
}

std::vector<std::uint8_t> encodePng(const Image& image, bool withAlpha) {
    // The row pointers are computed from width and height alone, so the pixel buffer must match
    // them exactly.
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * image.height * 4) {
        logDebug(kTag, "cannot encode an empty or inconsistent image");
        return {};
    }
    ErrorState errors;
    PngWriter writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, onError, onWarning);
    if (!writer.png) return {};
    writer.info = png_create_info_struct(writer.png);
    if (!writer.info) return {};

    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> rgb;
    std::vector<png_const_bytep> rows;
    // Whatever was already written to `out` is discarded, so a caller never gets a partial PNG.
    if (setjmp(errors.jump)) {
        logDebug(kTag, "cannot encode PNG: %s", errors.message.c_str());
        return {};
    }
    encodeInto(writer, image, withAlpha, out, rgb, rows);
    return out;
}

}  // namespace engine
