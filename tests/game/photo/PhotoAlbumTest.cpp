// The photo album and the look a photo carries: every saved photo is kept under its time,
// the album keeps the newest 200, the PNG's look chunk round-trips, and failures only log.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Harness.h"
#include "PhotoAlbum.h"
#include "PngText.h"
#include "base/Image.h"
#include "io/PngCodec.h"

namespace fs = std::filesystem;

namespace {

// Tests for saving photos into an album folder and for the text chunk carried inside a PNG. The
// PngText tests work on byte vectors alone, while the PhotoAlbum tests share a fixture with a
// fresh temporary directory. There takePhoto puts Image_Save.png on disk and then reports its path
// through fileWritten, and kept lists what landed in the photos subfolder. The album reads its
// clock through a pointer to a variable in the test, so changing that variable moves the album's
// time.
std::vector<std::uint8_t> smallPng() {
    const engine::Image image{2, 2, std::vector<std::uint8_t>(16, 200)};
    return engine::encodePng(image, true);
}

// A file that cannot be opened comes back as an empty vector, not as an error.
std::vector<std::uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The unnamed stream closes at the end of the statement, so the bytes are flushed before a caller
// passes the path on.
void writeAll(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(PngText, ATextChunkRoundTripsAndReplacesItsOlderSelf) {
    const auto png = smallPng();
    EXPECT_FALSE(lumisette::readPngText(png, "lumisette-look"));
    const auto once = lumisette::withPngText(png, "lumisette-look", "{\"a\":1} é");
    ASSERT_TRUE(once);
    EXPECT_EQ(lumisette::readPngText(*once, "lumisette-look"), "{\"a\":1} é");
    EXPECT_FALSE(lumisette::readPngText(*once, "other"));
    const auto twice = lumisette::withPngText(*once, "lumisette-look", "second");
    ASSERT_TRUE(twice);
    EXPECT_EQ(lumisette::readPngText(*twice, "lumisette-look"), "second");
    // The first text has 10 bytes in UTF-8 and the second 6, so a replacement shrinks the file. A
    // leftover chunk would add at least 12 bytes of length, type and CRC and break the limit.
    EXPECT_LT(twice->size(), once->size() + 10) << "the older chunk must be gone";
    // The image itself still decodes.
    const auto decoded = engine::decodePng(*twice);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 2);
}

TEST(PngText, DamagedInputGivesNothing) {
    const auto png = *lumisette::withPngText(smallPng(), "lumisette-look", "look");
    auto flipped = png;
    // IEND takes the last 12 bytes and a CRC the 4 before it, so 20 from the end is 4 bytes ahead
    // of that CRC.
    flipped[flipped.size() - 20] ^= 0xff;  // inside the text chunk: its CRC no longer holds
    // An IEND chunk holds no data: 4 bytes each of length, type and CRC make the 12 cut here.
    const std::vector<std::uint8_t> truncated(png.begin(), png.end() - 12);  // no IEND
    for (const auto& bad : {flipped, truncated, std::vector<std::uint8_t>{1, 2, 3}}) {
        EXPECT_FALSE(lumisette::readPngText(bad, "lumisette-look"));
    }
    EXPECT_FALSE(lumisette::withPngText(truncated, "lumisette-look", "x"));
}

// Inside these tests the bare name PhotoAlbum means this fixture, so the class under test must be
// written lumisette::PhotoAlbum.
class PhotoAlbum : public ::testing::Test {
protected:
    PhotoAlbum() {
        // The process id keeps test processes running side by side apart; tests within one process
        // share the name, hence the wipe before use.
        dir = fs::temp_directory_path() / ("lumisette-album-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~PhotoAlbum() override {
        // One test takes away write permission on the folder, and remove_all could not empty it
        // without getting that back.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    // `now` is kept by pointer and read at each clock call, so it must outlive the album.
    lumisette::PhotoAlbum album(std::time_t* now) {
        return lumisette::PhotoAlbum(
            dir.string(), [] { return std::string("{\"version\":1}"); }, [now] { return *now; });
    }
    // Each call overwrites Image_Save.png with a plain PNG, so a look found in it afterwards was
    // added by fileWritten.
    void takePhoto(lumisette::PhotoAlbum& a) {
        writeAll(dir / "Image_Save.png", smallPng());
        a.fileWritten((dir / "Image_Save.png").string());
    }
    // A missing photos folder counts as no photos. Do not call this where photos is a plain file:
    // directory_iterator would throw.
    std::vector<std::string> kept() const {
        std::vector<std::string> names;
        if (fs::exists(dir / "photos")) {
            for (const auto& e : fs::directory_iterator(dir / "photos"))
                names.push_back(e.path().filename().string());
        }
        // Directory order is unspecified; with names that start with the time, sorting puts the
        // oldest first.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir;
    lumisette::test::Harness h;  // captures the log
};

TEST_F(PhotoAlbum, KeepsEachPhotoUnderItsTimeWithTheLookInBothFiles) {
    std::time_t now = 1766577600;  // any fixed moment
    auto a = album(&now);
    takePhoto(a);
    takePhoto(a);  // the same second: kept beside the first, not over it
    now += 61;
    takePhoto(a);
    const auto names = kept();
    ASSERT_EQ(names.size(), 3u);  // sorted: "…-00-2.png" comes before "…-00.png"
    EXPECT_EQ(names[1].size(), std::string("YYYY-MM-DD_HH-MM-SS.png").size());
    // The first 19 characters are the time without ".png"; '-' sorts before '.', which puts the
    // second photo first.
    EXPECT_EQ(names[0], names[1].substr(0, 19) + "-2.png");
    // Characters 17 and 18 are the seconds. The start is a whole minute, so 61 seconds later they
    // read 01.
    EXPECT_EQ(names[2].substr(17, 2), "01") << "a minute and a second later";
    for (const auto& file : {dir / "Image_Save.png", dir / "photos" / names[2]}) {
        EXPECT_EQ(lumisette::readPngText(readAll(file), "lumisette-look"), "{\"version\":1}");
    }
    EXPECT_EQ(readAll(dir / "Image_Save.png"), readAll(dir / "photos" / names[2]));
}

TEST_F(PhotoAlbum, OtherFilesAreLeftAlone) {
    std::time_t now = 1766577600;
    auto a = album(&now);
    // Neither name is Image_Save.png. The second file is a valid PNG, so its content alone must
    // not get it into the album.
    writeAll(dir / "settings.plist", {'x'});
    a.fileWritten((dir / "settings.plist").string());
    writeAll(dir / "shot.png", smallPng());
    a.fileWritten((dir / "shot.png").string());
    EXPECT_TRUE(kept().empty());
    EXPECT_EQ(readAll(dir / "shot.png"), smallPng());
}

TEST_F(PhotoAlbum, KeepsTheNewestTwoHundred) {
    std::time_t now = 1766577600;
    auto a = album(&now);
    // Photos are taken at start + 0 to start + 202, and `now` ends at start + 203. With 200 kept,
    // the oldest left is start + 3, which is now - 200, and the newest is now - 1.
    for (int i = 0; i < lumisette::PhotoAlbum::kKept + 3; ++i, now += 1) takePhoto(a);
    const auto names = kept();
    ASSERT_EQ(int(names.size()), lumisette::PhotoAlbum::kKept);
    std::time_t newest = now - 1;
    std::tm local{};
    localtime_r(&newest, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S.png", &local);
    EXPECT_EQ(names.back(), stamp);
    std::time_t oldestKept = now - lumisette::PhotoAlbum::kKept;
    localtime_r(&oldestKept, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S.png", &local);
    EXPECT_EQ(names.front(), stamp);
}

// The web page keeps no album in its data folder; it offers each photo under its album name.
TEST_F(PhotoAlbum, TheObserverGetsEachPhotoUnderItsAlbumNameWhetherKeptOrNot) {
    for (const int keep : {lumisette::PhotoAlbum::kKept, 0}) {
        // Both rounds use the same time, so a photo left from the first would spoil the second
        // round's check of kept().
        fs::remove_all(dir / "photos");
        std::time_t now = 1766577600;
        auto a = album(&now);
        a.setKept(keep);
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seen;
        a.setPhotoObserver([&](const std::string& name, const std::vector<std::uint8_t>& png) {
            seen.emplace_back(name, png);
        });
        takePhoto(a);
        ASSERT_EQ(seen.size(), 1u) << keep;
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S.png", &local);
        EXPECT_EQ(seen[0].first, stamp) << keep;
        EXPECT_EQ(seen[0].second, readAll(dir / "Image_Save.png")) << "with the look, " << keep;
        EXPECT_EQ(lumisette::readPngText(seen[0].second, "lumisette-look"), "{\"version\":1}");
        EXPECT_EQ(kept(), keep ? std::vector<std::string>{stamp} : std::vector<std::string>{});
    }
}

TEST_F(PhotoAlbum, AFolderThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    std::time_t now = 1766577600;
    auto a = album(&now);
    // The photo has to exist before the folder turns read-only, since no new file can be created
    // afterwards; takePhoto would write it too late.
    writeAll(dir / "Image_Save.png", smallPng());
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    a.fileWritten((dir / "Image_Save.png").string());
    EXPECT_TRUE(h.logged("could not"));
    EXPECT_EQ(readAll(dir / "Image_Save.png"), smallPng());
}

TEST_F(PhotoAlbum, APhotoFolderThatIsAFileIsLoggedAndThePhotoStays) {
    std::time_t now = 1766577600;
    auto a = album(&now);
    // A plain file holding the name keeps the folder from being made. The look must still reach
    // Image_Save.png.
    writeAll(dir / "photos", {'x'});
    takePhoto(a);
    EXPECT_TRUE(h.logged("could not be kept"));
    EXPECT_TRUE(lumisette::readPngText(readAll(dir / "Image_Save.png"), "lumisette-look"));
}

}  // namespace
