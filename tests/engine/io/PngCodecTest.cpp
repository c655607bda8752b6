/*
 * Checks the engine's PNG decoder, header reader and encoder against pixels worked out by hand.
 * writeRaw uses libpng directly to produce variants the tests need as input, so the decoder is not
 * judged only by files from the engine's own encoder. The table from decodeCases serves two tests:
 * one compares the decoded pixels, the other compares the header's opaque flag with the expected
 * alpha. The remaining tests send a pattern through the encoder and back, then damage an encoded
 * file in several ways.
 */
#include "io/PngCodec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <optional>

#include "LogCapture.h"

using engine::decodePng;
using engine::encodePng;
using engine::Image;

namespace {

using Bytes = std::vector<std::uint8_t>;

/// A PNG as libpng writes it from raw rows: any colour type, bit depth and interlacing.
struct RawPng {
    // The defaults describe 8-bit RGB, so a case names only what differs.
    int width = 0, height = 0, colourType = PNG_COLOR_TYPE_RGB, depth = 8;
    bool interlaced = false;
    std::vector<Bytes> rows;  ///< packed samples, 16-bit ones big-endian
    std::vector<png_color> palette;
    // Alpha for the palette entries in order. It may be shorter than the palette; entries past its
    // end are opaque.
    Bytes paletteAlpha;
    // Optional because an all-zero colour is a valid key and couldn't stand for "none".
    std::optional<png_color_16> keyColour;
};

// libpng calls this many times, each with the next piece of the file. The io pointer is the `out`
// vector that writeRaw registers.
void appendTo(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Returns an empty vector when libpng reports an error, which the callers check before they
// decode.
Bytes writeRaw(const RawPng& raw) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to here, so this must come before the calls below
    // that can fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendTo, nullptr);
    png_set_IHDR(png, info, raw.width, raw.height, raw.depth, raw.colourType,
                 raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!raw.palette.empty()) png_set_PLTE(png, info, raw.palette.data(), int(raw.palette.size()));
    // One tRNS chunk serves both uses: alpha per entry for palette images, a single transparent
    // colour for grey and RGB. The form not in use is passed as null.
    if (!raw.paletteAlpha.empty() || raw.keyColour) {
        png_color_16 key = raw.keyColour.value_or(png_color_16{});
        png_set_tRNS(png, info, raw.paletteAlpha.empty() ? nullptr : raw.paletteAlpha.data(),
                     int(raw.paletteAlpha.size()), raw.keyColour ? &key : nullptr);
    }
    // Writes the chunks that come before the pixels, so the header, palette and transparency must
    // be set by now.
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    // libpng's row type is not const, but writing only reads the rows.
    for (const auto& row : raw.rows) rows.push_back(const_cast<png_bytep>(row.data()));
    // Takes whole rows even for an interlaced image and runs the Adam7 passes over them itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Image rgba(int width, int height, Bytes pixels) {
    return Image{width, height, std::move(pixels)};
}

// One input with the straight RGBA that decoding must give, four bytes a pixel.
struct DecodeCase {
    const char* name;
    RawPng raw;
    Image expected;
};

// A case added here runs in both table tests. One with an alpha channel or tRNS needs at least one
// pixel that isn't opaque, or the opaque check would expect the wrong flag.
std::vector<DecodeCase> decodeCases() {
    std::vector<DecodeCase> cases;
    cases.push_back(
        {"grey 8-bit",
         {.width = 3, .height = 1, .colourType = PNG_COLOR_TYPE_GRAY, .rows = {{0, 128, 255}}},
         rgba(3, 1, {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255})});
    // Samples fill a byte from the high bit: 101 gives white, black, white, and the five low bits
    // are padding.
    cases.push_back({"grey 1-bit",
                     {.width = 3,
                      .height = 2,
                      .colourType = PNG_COLOR_TYPE_GRAY,
                      .depth = 1,
                      .rows = {{0b10100000}, {0b01000000}}},
                     rgba(3, 2, {255, 255, 255, 255, 0,   0,   0,   255, 255, 255, 255, 255,  //
                                 0,   0,   0,   255, 255, 255, 255, 255, 0,   0,   0,   255})});
    // Sixteen-bit samples keep their high byte: grey 0x1234 becomes 0x12 in all three colours, and
    // alpha 0x8000 becomes 0x80.
    cases.push_back({"grey and alpha 16-bit",
                     {.width = 2,
                      .height = 1,
                      .colourType = PNG_COLOR_TYPE_GRAY_ALPHA,
                      .depth = 16,
                      .rows = {{0xFF, 0x00, 0x80, 0x00, 0x12, 0x34, 0xFF, 0xFF}}},
                     rgba(2, 1, {0xFF, 0xFF, 0xFF, 0x80, 0x12, 0x12, 0x12, 0xFF})});
    // Indices 2, 0, 1 pick blue, red, green. The alpha list covers only entries 0 and 1, so blue
    // stays opaque while green, entry 1, gets alpha 0.
    cases.push_back({"palette 8-bit with transparency",
                     {.width = 3,
                      .height = 1,
                      .colourType = PNG_COLOR_TYPE_PALETTE,
                      .rows = {{2, 0, 1}},
                      .palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                      .paletteAlpha = {255, 0}},
                     rgba(3, 1, {0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0, 0})});
    // The byte splits into 00 01 10 11, which are indices 0 to 3 from left to right.
    cases.push_back(
        {"palette 2-bit",
         {.width = 4,
          .height = 1,
          .colourType = PNG_COLOR_TYPE_PALETTE,
          .depth = 2,
          .rows = {{0b00011011}},
          .palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {1, 2, 3}}},
         rgba(4, 1, {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 1, 2, 3, 255})});
    // The key's fields are index, red, green, blue, grey. The second pixel matches 4, 5, 6 and
    // turns clear, yet keeps its colour.
    cases.push_back({"RGB with a key colour",
                     {.width = 2,
                      .height = 1,
                      .rows = {{1, 2, 3, 4, 5, 6}},
                      .keyColour = png_color_16{0, 4, 5, 6, 0}},
                     rgba(2, 1, {1, 2, 3, 255, 4, 5, 6, 0})});
    cases.push_back({"RGBA 16-bit",
                     {.width = 1,
                      .height = 1,
                      .colourType = PNG_COLOR_TYPE_RGB_ALPHA,
                      .depth = 16,
                      .rows = {{0x10, 0x01, 0x20, 0x02, 0x30, 0x03, 0x40, 0x04}}},
                     rgba(1, 1, {0x10, 0x20, 0x30, 0x40})});

    // Interlaced: 9 × 7 touches every Adam7 pass, including partial ones.
    RawPng interlaced{.width = 9, .height = 7, .interlaced = true};
    Image expected{9, 7, {}};
    for (int y = 0; y < 7; ++y) {
        Bytes row;
        for (int x = 0; x < 9; ++x) {
            // Red follows x and green follows y, so a pixel put in the wrong place shows. The
            // largest values, 200, 180 and 48, fit a byte.
            const Bytes px = {std::uint8_t(x * 25), std::uint8_t(y * 30), std::uint8_t(x * y)};
            row.insert(row.end(), px.begin(), px.end());
            expected.pixels.insert(expected.pixels.end(), px.begin(), px.end());
            expected.pixels.push_back(255);
        }
        interlaced.rows.push_back(row);
    }
    cases.push_back({"RGB interlaced", interlaced, expected});
    return cases;
}

TEST(PngCodec, DecodesEveryVariantToStraightRgba) {
    for (const auto& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        const Bytes png = writeRaw(c.raw);
        // Tells a failure of libpng to write the input from a failure of the decoder.
        ASSERT_FALSE(png.empty());
        const auto image = decodePng(png);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, c.expected.width);
        EXPECT_EQ(image->height, c.expected.height);
        EXPECT_EQ(image->pixels, c.expected.pixels);
    }
}

// The renderer draws nothing under an opaque picture over the frame, so a wrong "opaque" would
// hide what shows through it; a wrong "not opaque" draws what it covers (a palette background).
TEST(PngCodec, TheHeaderCallsOpaqueExactlyThePicturesWithoutTransparency) {
    for (const auto& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        const Bytes png = writeRaw(c.raw);
        const auto size = engine::readPngSize(png);
        ASSERT_TRUE(size.has_value());
        bool allOpaque = true;
        // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on.
        for (std::size_t i = 3; i < c.expected.pixels.size(); i += 4) {
            allOpaque = allOpaque && c.expected.pixels[i] == 255;
        }
        // No case has an alpha channel or tRNS that happens to be all opaque.
        EXPECT_EQ(size->opaque, allOpaque);
    }
    EXPECT_TRUE(
        engine::readPngSize(encodePng(rgba(2, 1, {1, 2, 3, 255, 4, 5, 6, 255}), false))->opaque);
    // The same opaque pixels, now stored with an alpha channel: the flag follows the format in the
    // header, not the pixel values.
    EXPECT_FALSE(
        engine::readPngSize(encodePng(rgba(2, 1, {1, 2, 3, 255, 4, 5, 6, 255}), true))->opaque);
}

// With i up to 14 every product fits a byte: 238, 73, 196 and 252 in the last pixel. The first is
// green under alpha 0, which shows whether colour survives there.
Image testPattern() {
    Image image{5, 3, {}};
    for (int i = 0; i < 15; ++i) {
        image.pixels.insert(image.pixels.end(),
                            {std::uint8_t(i * 17), std::uint8_t(255 - i * 13), std::uint8_t(i * i),
                             std::uint8_t(i * 18)});  // alpha from fully clear to nearly opaque
    }
    return image;
}

TEST(PngCodec, EncodeDecodeRoundTripWithAndWithoutAlpha) {
    const Image original = testPattern();

    const auto withAlpha = decodePng(encodePng(original, true));
    ASSERT_TRUE(withAlpha.has_value());
    EXPECT_EQ(withAlpha->width, 5);
    EXPECT_EQ(withAlpha->height, 3);
    EXPECT_EQ(withAlpha->pixels, original.pixels);  // straight alpha: colour kept under alpha 0

    const auto opaque = decodePng(encodePng(original, false));
    ASSERT_TRUE(opaque.has_value());
    Image expected = original;
    // Without alpha the colours are stored as they are, not multiplied by it, and the decoder
    // fills in 255.
    for (std::size_t i = 3; i < expected.pixels.size(); i += 4) expected.pixels[i] = 255;
    EXPECT_EQ(opaque->pixels, expected.pixels);

    LogCapture log;
    EXPECT_TRUE(encodePng(Image{}, true).empty());
    // A 2 × 2 image needs 16 bytes.
    EXPECT_TRUE(encodePng(Image{2, 2, Bytes(3)}, true).empty());  // too few pixels
}

TEST(PngCodec, CorruptOrTruncatedDataGivesNulloptAndOneLogLine) {
    const Bytes good = encodePng(testPattern(), true);
    // Guards the fixed offsets below, which reach 20 bytes in from the front and 12 from the end.
    ASSERT_GT(good.size(), 60u);
    Bytes flipped = good;
    flipped[good.size() / 2] ^= 0x5A;  // inside the compressed data: CRC or zlib error
    Bytes badHeader = good;
    badHeader[20] ^= 0x01;  // width field: header CRC fails

    // The cuts follow the layout of a PNG: 8 bytes of signature; 20 add the first chunk's length,
    // type and width; the last 12 are the end chunk's length, type and checksum.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 20)},
        {"cut inside the data", Bytes(good.begin(), good.begin() + good.size() / 2)},
        {"missing end chunk", Bytes(good.begin(), good.end() - 12)},
        {"flipped data byte", flipped},
        {"bad header checksum", badHeader},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(decodePng(bytes).has_value());
        // Exactly one line, so a failure must not be reported both where it is found and again by
        // its caller.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

}  // namespace
