// The visible area the asset build records in a picture's file: read with the header, used
// when sound, ignored with one debug line otherwise; and on the built asset set equal to what
// a scan of the decoded pixels finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "LogCapture.h"
#include "VisibleChunkBytes.h"
#include "io/PngCodec.h"
#include "io/VisibleArea.h"

using engine::Rect;
using visible_chunk::Bytes;

namespace {

// 40 × 30, transparent but for a patch.
Bytes picture() {
    engine::Image image{40, 30, std::vector<std::uint8_t>(40 * 30 * 4, 0)};
    for (int y = 5; y < 12; ++y)
        for (int x = 3; x < 9; ++x) image.pixels[(std::size_t(y) * 40 + x) * 4 + 3] = 200;
    return engine::encodePng(image, true);
}

TEST(VisibleChunk, ASoundRecordIsReadWithTheSize) {
    const Rect box{2, 4, 36, 25};
    const std::vector<Rect> parts{{2, 4, 32, 10}, {34, 4, 4, 25}};
    struct Case {
        const char* name;
        Rect box;
        std::vector<Rect> parts;
    };
    for (const Case& c :
         {Case{"box and parts", box, parts}, Case{"box only", box, {}},
          Case{"the whole picture", {0, 0, 40, 30}, {}}, Case{"nothing visible", {}, {}}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const auto size = engine::readPngSize(visible_chunk::insertAfterHeader(
            picture(), {visible_chunk::chunk(visible_chunk::data(c.box, c.parts))}));
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 40);
        EXPECT_EQ(size->height, 30);
        ASSERT_TRUE(size->visible);
        EXPECT_EQ(size->visible->box, c.box);
        EXPECT_EQ(size->visible->parts, c.parts);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(VisibleChunk, AnUnsoundRecordIsIgnoredWithOneLineAndTheSizeStillRead) {
    const Rect box{2, 4, 20, 10};
    const Bytes good = visible_chunk::data(box, {{2, 4, 10, 10}});
    const auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + n); };
    Bytes tooMany = good;
    tooMany[12] = 2;  // two parts counted, one there
    Bytes longer = good;
    longer.push_back(0);
    Bytes huge = visible_chunk::data(box, {});
    huge[9] = huge[10] = huge[11] = huge[12] = 0xFF;
    struct Case {
        const char* name;
        std::vector<Bytes> chunks;
    };
    const auto one = [](const Bytes& data) {
        return std::vector<Bytes>{visible_chunk::chunk(data)};
    };
    const std::vector<Case> cases = {
        {"another version", one(visible_chunk::data(box, {}, 2))},
        {"no data", one({})},
        {"cut inside the box", one(cut(5))},
        {"cut inside a part", one(cut(good.size() - 3))},
        {"more parts counted than there", one(tooMany)},
        {"a byte after the parts", one(longer)},
        {"a huge part count", one(huge)},
        {"box past the right edge", one(visible_chunk::data({30, 0, 11, 5}, {}))},
        {"box past the bottom", one(visible_chunk::data({0, 1, 40, 30}, {}))},
        {"box far outside", one(visible_chunk::data({60000, 60000, 5, 5}, {}))},
        {"part outside the box", one(visible_chunk::data(box, {{2, 4, 10, 11}}))},
        {"part left of the box", one(visible_chunk::data(box, {{1, 4, 10, 10}}))},
        {"empty part", one(visible_chunk::data(box, {{2, 4, 0, 10}}))},
        {"empty box with parts", one(visible_chunk::data({}, {{0, 0, 1, 1}}))},
        {"empty box with a place", one(visible_chunk::data({5, 5, 0, 0}, {}))},
        {"bad CRC", {visible_chunk::chunk(good, false)}},
        {"recorded twice", {visible_chunk::chunk(good), visible_chunk::chunk(good)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const auto size =
            engine::readPngSize(visible_chunk::insertAfterHeader(picture(), c.chunks));
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 40);
        EXPECT_EQ(size->height, 30);
        EXPECT_FALSE(size->visible);
        EXPECT_EQ(log.count("visible area recorded in the picture ignored"), 1u);
        EXPECT_EQ(log.lines().size(), 1u);
        // libpng skips the unknown chunk, sound or not.
        EXPECT_TRUE(engine::decodePng(visible_chunk::insertAfterHeader(picture(), c.chunks)));
    }
}

TEST(VisibleChunk, AFileWithoutARecordHasNone) {
    LogCapture log;
    const auto size = engine::readPngSize(picture());
    ASSERT_TRUE(size);
    EXPECT_FALSE(size->visible);
    EXPECT_TRUE(log.lines().empty());
}

// Every picture the asset build writes records its area, and the record is what the engine's
// scan of the decoded pixels finds (drawn boxes and parts depend on it being exact).
TEST(VisibleChunk, EveryBuiltPictureRecordsWhatTheScanFinds) {
    int pictures = 0, withParts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LUMISETTE_ASSET_DIR)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto size = engine::readPngSize(bytes);
        ASSERT_TRUE(size);
        ASSERT_TRUE(size->visible);
        const auto image = engine::decodePng(bytes);
        ASSERT_TRUE(image);
        const engine::VisibleArea scanned = engine::visibleArea(*image);
        EXPECT_EQ(size->visible->box, scanned.box);
        EXPECT_EQ(size->visible->parts, scanned.parts);
        ++pictures;
        withParts += !scanned.parts.empty();
    }
    // The set is there, and the parts are exercised (mostly transparent layers and overlays).
    EXPECT_GT(pictures, 500);
    EXPECT_GT(withParts, 10);
}

}  // namespace
