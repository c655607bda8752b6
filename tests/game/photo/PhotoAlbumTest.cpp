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
#include "UserDirs.h"
#include "base/Image.h"
#include "io/PngCodec.h"

namespace fs = std::filesystem;

namespace {

// Runs the album against a scratch folder: a small PNG is written as Image_Save.png, fileWritten()
// is told of it, and the results are read back from the photos folder beside it. The PhotoAlbum
// fixture holds that folder and the captured log, and AlbumFolder adds entries that the album has
// to leave in place. Time comes from a variable in the test through a callback, so names and their
// order are known without waiting. Pruning and the removal of temporaries happen on a worker, so
// waitForTidying() comes before files are counted. Plain tests beside them check the text chunk
// and the parsing of the pictures folder.
std::vector<std::uint8_t> smallPng() {
    const engine::Image image{2, 2, std::vector<std::uint8_t>(16, 200)};
    return engine::encodePng(image, true);
}

// A file that cannot be opened reads as an empty vector, so a comparison with a real photo fails
// instead of the read itself.
std::vector<std::uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces what the file held. The stream is a temporary, closed at the end of the statement, so
// the bytes are there for whatever the next statement calls.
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
    // The new text is shorter than the old, so replacing shrinks the file. A second chunk kept
    // beside the first would add at least 12 bytes of length, type and CRC and the 14-character
    // keyword, well past the 10 allowed here.
    EXPECT_LT(twice->size(), once->size() + 10) << "the older chunk must be gone";
    // The image itself still decodes.
    const auto decoded = engine::decodePng(*twice);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 2);
}

TEST(PngText, DamagedInputGivesNothing) {
    const auto png = *lumisette::withPngText(smallPng(), "lumisette-look", "look");
    auto flipped = png;
    // IEND takes the last 12 bytes and the chunk before it ends in a 4-byte CRC, so the 20th byte
    // from the end is chunk data, not framing.
    flipped[flipped.size() - 20] ^= 0xff;  // inside the text chunk: its CRC no longer holds
    // IEND carries no data: 4 bytes of length, 4 of type and 4 of CRC make the 12 cut off here.
    const std::vector<std::uint8_t> truncated(png.begin(), png.end() - 12);  // no IEND
    for (const auto& bad : {flipped, truncated, std::vector<std::uint8_t>{1, 2, 3}}) {
        EXPECT_FALSE(lumisette::readPngText(bad, "lumisette-look"));
    }
    // Writing refuses a cut-off file as reading does, so it comes back as nothing and not as a
    // longer damaged file.
    EXPECT_FALSE(lumisette::withPngText(truncated, "lumisette-look", "x"));
}

// Shares its name with the class under test, which is why the tests spell that one
// lumisette::PhotoAlbum.
class PhotoAlbum : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart. The folder is emptied first
    // because an earlier run that was killed may have left one under the same id.
    PhotoAlbum() {
        dir = fs::temp_directory_path() / ("lumisette-album-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // One test takes the write permission away from the folder. It has to come back before
    // remove_all(), which could not delete the entries otherwise.
    ~PhotoAlbum() override {
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    // The clock reads through the pointer at each call, so a test moves time by changing its
    // variable. That variable must outlive the album, hence the tests declare it first.
    lumisette::PhotoAlbum album(std::time_t* now) {
        return lumisette::PhotoAlbum(
            dir.string(), [] { return std::string("{\"version\":1}"); }, [now] { return *now; });
    }
    // The file has to be complete before fileWritten(), which is given nothing but its path. Each
    // photo starts from the same PNG without a look, so a look found later was put there by the
    // album.
    void takePhoto(lumisette::PhotoAlbum& a) {
        writeAll(dir / "Image_Save.png", smallPng());
        a.fileWritten((dir / "Image_Save.png").string());
    }
    // Directory order is unspecified, so the names are sorted. They start with the time, year
    // first, which makes this the order of taking too. No photos folder gives an empty list.
    std::vector<std::string> kept() const {
        std::vector<std::string> names;
        if (fs::exists(dir / "photos")) {
            for (const auto& e : fs::directory_iterator(dir / "photos"))
                names.push_back(e.path().filename().string());
        }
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
    // The start is a whole minute, so 61 seconds turn the seconds field from 00 to 01 and the
    // minute changes with it.
    now += 61;
    takePhoto(a);
    const auto names = kept();
    ASSERT_EQ(names.size(), 3u);  // sorted: "…-00-2.png" comes before "…-00.png"
    EXPECT_EQ(names[1].size(), std::string("YYYY-MM-DD_HH-MM-SS.png").size());
    // The first 19 characters are the time without ".png". '-' sorts before '.', which puts the
    // second photo of that second ahead of the first.
    EXPECT_EQ(names[0], names[1].substr(0, 19) + "-2.png");
    EXPECT_EQ(names[2].substr(17, 2), "01") << "a minute and a second later";
    for (const auto& file : {dir / "Image_Save.png", dir / "photos" / names[2]}) {
        EXPECT_EQ(lumisette::readPngText(readAll(file), "lumisette-look"), "{\"version\":1}");
    }
    EXPECT_EQ(readAll(dir / "Image_Save.png"), readAll(dir / "photos" / names[2]));
}

TEST_F(PhotoAlbum, OtherFilesAreLeftAlone) {
    std::time_t now = 1766577600;
    auto a = album(&now);
    writeAll(dir / "settings.plist", {'x'});
    a.fileWritten((dir / "settings.plist").string());
    // A valid PNG in the same folder as the photo file: its name, not its content, keeps it out of
    // the album.
    writeAll(dir / "shot.png", smallPng());
    a.fileWritten((dir / "shot.png").string());
    EXPECT_TRUE(kept().empty());
    EXPECT_EQ(readAll(dir / "shot.png"), smallPng());
}

TEST_F(PhotoAlbum, KeepsTheNewestTwoHundred) {
    std::time_t now = 1766577600;
    auto a = album(&now);
    // With kKept at 200 this takes 203 photos a second apart, numbered 0 to 202 from the start,
    // and leaves the clock at start + 203.
    for (int i = 0; i < lumisette::PhotoAlbum::kKept + 3; ++i, now += 1) takePhoto(a);
    a.waitForTidying();  // the last photo's, on its worker
    const auto names = kept();
    ASSERT_EQ(int(names.size()), lumisette::PhotoAlbum::kKept);
    // The loop moved the clock once more after the last photo, so the newest is at start + 202.
    std::time_t newest = now - 1;
    // Album names use local time, so the expected name is made the same way and the test holds in
    // any time zone.
    std::tm local{};
    localtime_r(&newest, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S.png", &local);
    EXPECT_EQ(names.back(), stamp);
    // start + 203 - 200 = start + 3: photos 0, 1 and 2 are the ones pruned.
    std::time_t oldestKept = now - lumisette::PhotoAlbum::kKept;
    localtime_r(&oldestKept, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S.png", &local);
    EXPECT_EQ(names.front(), stamp);
}

// The web page keeps no album in its data folder; it offers each photo under its album name.
TEST_F(PhotoAlbum, TheObserverGetsEachPhotoUnderItsAlbumNameWhetherKeptOrNot) {
    // Keeping 0 switches the album folder off, but the observer must still get the photo.
    for (const int keep : {lumisette::PhotoAlbum::kKept, 0}) {
        // Clears what the first round kept, so that the second can show that nothing new arrives.
        fs::remove_all(dir / "photos");
        std::time_t now = 1766577600;
        auto a = album(&now);
        a.setKept(keep);
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seen;
        a.setPhotoObserver([&](const std::string& name, const std::vector<std::uint8_t>& png) {
            seen.emplace_back(name, png);
        });
        takePhoto(a);
        // Checked with no wait in between: the observer is called before fileWritten() returns.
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
    writeAll(dir / "Image_Save.png", smallPng());
    // Set after the photo is written, as creating it needs a writable folder. Reading still works,
    // but no file or folder can be added.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    a.fileWritten((dir / "Image_Save.png").string());
    EXPECT_TRUE(h.logged("could not"));
    // The photo file itself is still writable, so unchanged bytes show that the album did not
    // rewrite it in place when it could not add a file beside it.
    EXPECT_EQ(readAll(dir / "Image_Save.png"), smallPng());
}

TEST_F(PhotoAlbum, APhotoFolderThatIsAFileIsLoggedAndThePhotoStays) {
    std::time_t now = 1766577600;
    auto a = album(&now);
    // A plain file under the folder's name makes creating the folder fail even for root.
    writeAll(dir / "photos", {'x'});
    takePhoto(a);
    EXPECT_TRUE(h.logged("could not be kept"));
    // A photo lost to the album (a full disk, a folder that cannot be made) is a warning.
    EXPECT_TRUE(std::any_of(h.logs().begin(), h.logs().end(), [](const auto& line) {
        // Priority and text are matched on one line, so an unrelated warning cannot satisfy the
        // check.
        return line.priority == engine::LogPriority::Warning &&
               line.text.find("could not be kept") != std::string::npos;
    }));
    // Putting the look into the photo does not depend on keeping a copy: the one succeeds though
    // the other fails.
    EXPECT_TRUE(lumisette::readPngText(readAll(dir / "Image_Save.png"), "lumisette-look"));
}

// Builds the name the album would give a photo of that time. `more` goes before the extension, so
// "-2" gives the name of a second photo in the same second.
std::string albumName(std::time_t when, const std::string& more = "") {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return stamp + more + ".png";
}

// Files beside the album's own that it must never remove: a parent's renamed copies, names
// that are almost the album's, and links out of the folder under the album's own names.
const char* const kStrangers[] = {
    "2019-07-14_12-00-00 beach.png", "2019-07-14_12-00-0x.png", "2019-07-14_12-00-00-02.png",
    "2019-07-14_12-00-00-1.png",     "2019-07-14_12-00-00.PNG", "2019-07-14_12-00-00.png.bak",
    "2019-07-14_1200-00-0.png",      "notes.png.tmp",           "2019-07-14_12-00-00.png.ab12.tmp",
};

// The base fixture has already made an empty folder when this constructor fills it, and it removes
// everything afterwards.
class AlbumFolder : public PhotoAlbum {
protected:
    AlbumFolder() {
        fs::create_directories(dir / "photos");
        fs::create_directories(dir / "outside");
        for (const char* name : kStrangers) writeAll(dir / "photos" / name, {'p'});
        // A folder and links under names the album itself could have given: only the kind of entry
        // tells them from its own files.
        fs::create_directory(dir / "photos" / "2019-07-14_12-00-01.png");
        for (const char* link : {"2019-07-14_12-00-02.png", "2019-07-14_12-00-03.png.ab12cd.tmp"}) {
            writeAll(dir / "outside" / link, {'v'});
            fs::create_symlink(dir / "outside" / link, dir / "photos" / link);
        }
    }
    // is_symlink() looks at the link and readAll() at what it points to, so both the removal of a
    // link and a change made through it are noticed.
    void expectStrangersKept() const {
        for (const char* name : kStrangers) EXPECT_TRUE(fs::exists(dir / "photos" / name)) << name;
        EXPECT_TRUE(fs::is_directory(dir / "photos" / "2019-07-14_12-00-01.png"));
        for (const char* link : {"2019-07-14_12-00-02.png", "2019-07-14_12-00-03.png.ab12cd.tmp"}) {
            EXPECT_TRUE(fs::is_symlink(dir / "photos" / link)) << link;
            EXPECT_EQ(readAll(dir / "outside" / link), std::vector<std::uint8_t>{'v'}) << link;
        }
    }
    // The planted entries are dated 2019 or do not start with "20", while the tests' clocks give
    // later years. symlink_status() does not follow links, so a link is not taken for a photo.
    std::vector<std::string> ownPhotos() const {
        std::vector<std::string> own;
        for (const auto& name : kept())
            if (fs::is_regular_file(fs::symlink_status(dir / "photos" / name)) &&
                name.starts_with("20") && !name.starts_with("2019"))
                own.push_back(name);
        return own;
    }
};

// Full, the album removes its own oldest photo and nothing else; the photo just taken stays
// even when its name sorts first (the clock was put back, as after moving west).
TEST_F(AlbumFolder, PruningRemovesOnlyTheAlbumsOwnOldestPhotos) {
    const std::time_t taken = 1766577600;
    // In the second round the new photo sorts before all the others. Pruning by name alone would
    // remove it, so the album has to spare it and take the oldest of the rest.
    for (const std::time_t offset : {std::time_t(0), std::time_t(-365 * 24 * 3600)}) {
        SCOPED_TRACE(offset ? "the clock put back a year" : "the clock going on");
        for (const auto& name : ownPhotos()) fs::remove(dir / "photos" / name);
        // Fills the album exactly, at taken to taken + 199, so one more photo makes 201 and one
        // must go.
        for (int i = 0; i < lumisette::PhotoAlbum::kKept; ++i)
            writeAll(dir / "photos" / albumName(taken + i), {'o'});
        std::time_t now = taken + lumisette::PhotoAlbum::kKept + offset;
        auto a = album(&now);
        takePhoto(a);
        a.waitForTidying();
        const auto own = ownPhotos();
        EXPECT_EQ(int(own.size()), lumisette::PhotoAlbum::kKept);
        EXPECT_TRUE(fs::exists(dir / "photos" / albumName(now))) << "the photo just taken";
        EXPECT_FALSE(fs::exists(dir / "photos" / albumName(taken))) << "the oldest";
        EXPECT_TRUE(fs::exists(dir / "photos" / albumName(taken + 1)));
        expectStrangersKept();
    }
}

// What a killed write left is removed at the next launch, and nothing else.
TEST_F(AlbumFolder, TheTemporariesOfKilledWritesAreRemovedAtLaunch) {
    // One temporary has a six-character tag and one has none. The similar name in kStrangers has a
    // tag of four and must stay.
    const std::string own[] = {albumName(1766577600) + ".ab12cd.tmp",
                               albumName(1766577600, "-2") + ".tmp"};
    for (const auto& name : own) writeAll(dir / "photos" / name, {'t'});
    writeAll(dir / "Image_Save.png.xy12zw.tmp", {'t'});  // the photo file's own
    std::time_t now = 1766577600;
    auto a = album(&now);
    // No photo is taken here, so what disappears is the work of this call alone.
    a.tidyInBackground();
    a.waitForTidying();
    for (const auto& name : own) EXPECT_FALSE(fs::exists(dir / "photos" / name)) << name;
    EXPECT_FALSE(fs::exists(dir / "Image_Save.png.xy12zw.tmp"));
    expectStrangersKept();
}

// An album folder that is a link to another folder is written through, never pruned there.
TEST_F(PhotoAlbum, AnAlbumFolderThatIsALinkIsNeverPruned) {
    fs::create_directories(dir / "camera");
    for (int i = 0; i < lumisette::PhotoAlbum::kKept + 5; ++i)
        writeAll(dir / "camera" / albumName(1766577600 + i), {'c'});
    fs::create_symlink(dir / "camera", dir / "photos");
    // Later than all 205 seeded photos, so the new one adds a file under a name of its own.
    std::time_t now = 1766577600 + 1000;
    auto a = album(&now);
    // Both ways into pruning are tried, the one at launch and the one after a photo.
    a.tidyInBackground();
    takePhoto(a);
    a.waitForTidying();
    // 205 seeded photos and the one just taken make 206, which is kKept + 6.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "camera"), fs::directory_iterator()),
              lumisette::PhotoAlbum::kKept + 6);
}

// The pictures folder the album goes to, as the desktop's user-dirs.dirs names it.
TEST(UserDirs, ThePicturesFolderIsReadAsTheDesktopWritesIt) {
    // The cases fix the rules: the last assignment wins, quotes are optional, a trailing slash is
    // dropped, and $HOME counts only as a whole name. A relative path, the home itself or an empty
    // home names no folder.
    const struct {
        const char* text;
        const char* home;
        const char* folder;  // empty: none named
    } cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
         "/home/u", "/home/u/Pictures"},
        {"XDG_PICTURES_DIR=\"/srv/photos/\"\n", "/home/u", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_PICTURES_DIR=\"$HOME/Fotos\"\n", "/home/u",
         "/home/u/Fotos"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/u", "/home/u/My \"Pics\""},
        {"  XDG_PICTURES_DIR=$HOME/Pictures\r\n", "/home/u", "/home/u/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/u", ""},  // switched off: the home itself
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/u", ""},
        {"# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/u", ""},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/u", ""},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", "/home/u", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/Pictures\"\n", "/home/u", ""},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "", ""},
        {"XDG_PICTURES_DIRS=\"/elsewhere\"\n", "/home/u", ""},
    };
    for (const auto& c : cases) {
        // The home is passed in, so the result does not depend on who runs the test.
        EXPECT_EQ(lumisette::userDirFromText(c.text, c.home, "PICTURES"), c.folder) << c.text;
    }
}

}  // namespace
