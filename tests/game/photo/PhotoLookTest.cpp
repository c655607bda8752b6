// What --look reads: a photo file, its look chunk, the look itself. Whatever it is given, it
// answers with the look or a short refusal, without blocking, crashing or filling memory.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LookFile.h"
#include "PhotoLook.h"
#include "PngText.h"
#include "base/Image.h"
#include "io/PngCodec.h"

namespace fs = std::filesystem;

namespace {

// Enough for any sentence that quotes a few dozen characters of what it refuses.
constexpr std::size_t kShortMessage = 200;

// Feeds the look parser and the photo reader with good and hostile input, and checks both the
// result and the sentence that explains a refusal. Text cases go straight to parseLook(). File
// cases are created in the LookFile fixture's folder, one at a time under the same name, and go
// through readLookFromPhoto(). Valid input is made from currentLookJson(), so it follows the
// fields the game has now.
std::string nested(int depth, const std::string& inside) {
    return std::string(std::size_t(depth), '[') + inside + std::string(std::size_t(depth), ']');
}

TEST(PhotoLook, TheLookOfTheMomentReadsBack) {
    std::string problem;
    EXPECT_TRUE(lumisette::parseLook(lumisette::currentLookJson(), problem)) << problem;
}

TEST(PhotoLook, AHugeOrDeepLookIsRefusedWithAShortMessage) {
    nlohmann::json look = nlohmann::json::parse(lumisette::currentLookJson());
    // Removed so that each case can supply a version of its own without a second one following it.
    look.erase("version");
    const std::string others = look.dump();
    // Drops the opening brace: {"a":1} becomes "a":1}, to which a case adds its own beginning.
    const std::string fields = others.substr(1);  // every field but the version, and "}"
    const struct {
        const char* what;
        std::string json;
        const char* said;
    } cases[] = {
        {"a version nested 100,000 deep", "{\"version\": " + nested(100000, "1") + "}", "larger"},
        {"a version nested 20,000 deep", "{\"version\": " + nested(20000, "1") + "}", "deeper"},
        {"a field nested 2,000 deep",
         "{\"version\":1,\"character_hair\":" + nested(2000, "") + "," + fields, "deeper"},
        {"an unclosed nesting", "{\"version\":" + std::string(30000, '['), "deeper"},
        {"a version string of 20,000 characters",
         "{\"version\":\"" + std::string(20000, 'v') + "\"," + fields, "version \"vvvv"},
        {"a look of 2 MB", "{\"version\":1,\"pad\":\"" + std::string(2 << 20, ' ') + "\"," + fields,
         "larger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem;
        EXPECT_FALSE(lumisette::parseLook(c.json, problem));
        // The expected words differ by cause, so a deep look refused merely for its size, or the
        // reverse, fails here.
        EXPECT_NE(problem.find(c.said), std::string::npos) << problem.substr(0, 300);
        // A refusal may quote its input only in part: the version of 20,000 characters has to fit,
        // cut short, into 200.
        EXPECT_LE(problem.size(), kShortMessage) << problem.substr(0, 300);
    }
}

// Gives each test an empty folder named after the process, emptied first in case a killed run left
// one.
class LookFile : public ::testing::Test {
protected:
    LookFile() {
        dir = fs::temp_directory_path() / ("lumisette-look-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~LookFile() override { fs::remove_all(dir); }
    fs::path dir;
};

// Opening a fifo for reading can wait for a writer, and /dev/zero has no end, so the kind of file
// must be settled before any read. If that order breaks, this test hangs or runs out of memory
// instead of failing neatly.
TEST_F(LookFile, OnlyARegularPhotoOfBoundedSizeIsReadAndNothingElseBlocksOrFillsMemory) {
    const engine::Image image{2, 2, std::vector<std::uint8_t>(16, 200)};
    const auto photo = *lumisette::withPngText(
        engine::encodePng(image, true), lumisette::kLookKeyword, lumisette::currentLookJson());
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* said;  // empty: read
    } cases[] = {
        {"a photo with a look",
         [&](const fs::path& p) {
             std::ofstream(p, std::ios::binary)
                 .write(reinterpret_cast<const char*>(photo.data()), std::streamsize(photo.size()));
         },
         ""},
        {"a link to that photo",
         [&](const fs::path& p) {
             std::ofstream(dir / "real.png", std::ios::binary)
                 .write(reinterpret_cast<const char*>(photo.data()), std::streamsize(photo.size()));
             // A link is judged by its target: this one is read, while the link to /dev/zero is
             // refused.
             fs::create_symlink(dir / "real.png", p);
         },
         ""},
        {"nothing", [](const fs::path&) {}, "cannot read"},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"a fifo no one writes", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); },
         "not a regular file"},
        {"a file past the size cap (sparse: it takes no disk)",
         [](const fs::path& p) {
             std::ofstream(p).close();
             // One byte past the cap, the smallest size that has to be refused.
             fs::resize_file(p, lumisette::kMaxLookPhotoBytes + 1);
         },
         "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir / "photo.png";
        // Removes a link itself, not its target, so /dev/zero is not touched.
        fs::remove(path);
        c.make(path);
        std::string problem;
        const auto restore = lumisette::readLookFromPhoto(path.string(), problem);
        // An empty `said` means the look must be read, and any other text means it must be
        // refused.
        EXPECT_EQ(bool(restore), !*c.said) << problem;
        if (*c.said) {
            EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
        }
        fs::remove(path);
        fs::remove(dir / "real.png");
    }
}

}  // namespace
