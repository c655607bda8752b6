/*
 * Checks how the engine writes files: what may be written, what is refused, and what becomes of
 * the temporary files beside the target. A table of targets is run against both writers, each pair
 * in a fresh directory, with the outcome, the log and the surroundings checked afterwards. The
 * remaining tests cover a device given directly, temporary names that are already occupied, and
 * the cleanup after an interrupted write. The interruption is simulated by a fault hook, which has
 * to be cleared again before further writes.
 */
#include "io/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDirectory.h"

namespace fs = std::filesystem;

namespace {

using Writer = std::function<bool(const std::string& path)>;

bool writeAtomically(const std::string& path) {
    return engine::writeFileAtomically(path, {'n', 'e', 'w'});
}

bool writeStream(const std::string& path) {
    std::FILE* file = engine::openFileForWriting(path);
    if (!file) return false;
    const bool written = std::fputs("new", file) >= 0;
    // fclose stands first so that the file is closed even when fputs failed. Its result counts
    // too, because buffered bytes may reach the file only at the close.
    return std::fclose(file) == 0 && written;
}

// Every writer of the engine and the runner goes through one of these two.
const struct {
    const char* name;
    Writer write;
} kWriters[] = {{"atomic", writeAtomically}, {"stream", writeStream}};

// One row of the table: `make` puts something at `path` before the write, `refusal` is text
// expected in the problem and in the log, and `check` looks at what is there afterwards.
struct Target {
    const char* what;
    std::function<void(TempDirectory&, const std::string& path)> make;
    const char* refusal;  // empty: written
    std::function<void(TempDirectory&, const std::string& path)> check;
};

void expectContents(TempDirectory& root, const std::string& name, const std::string& text) {
    EXPECT_EQ(root.read(name), text) << name;
}

const Target kTargets[] = {
    {"a missing file", [](TempDirectory&, const std::string&) {}, "",
     [](TempDirectory& root, const std::string&) { expectContents(root, "out", "new"); }},
    {"a regular file, which keeps its permissions",
     [](TempDirectory& root, const std::string& path) {
         // The old text is longer than the new, so a write that merely overwrote the start would
         // leave a visible tail.
         root.write("out", "old and longer");
         // Owner-only access differs from the usual mode of a new file, so a replacement that took
         // the default permissions would be noticed.
         fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
     },
     "",
     [](TempDirectory& root, const std::string& path) {
         expectContents(root, "out", "new");
         EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                   fs::perms::owner_read | fs::perms::owner_write);
     }},
    // Followed: the link stays, the file it names gets the bytes.
    {"a link to a regular file elsewhere",
     [](TempDirectory& root, const std::string& path) {
         root.write("elsewhere/real", "old");
         fs::create_symlink(root.file("elsewhere/real"), path);
     },
     "",
     [](TempDirectory& root, const std::string& path) {
         EXPECT_TRUE(fs::is_symlink(path));
         expectContents(root, "elsewhere/real", "new");
         // The bytes land in the other folder, so that one must be free of temporaries as well;
         // the common loop checks only the root.
         EXPECT_EQ(root.temporaries("elsewhere"), std::vector<std::string>{});
     }},
    {"a link to nothing",
     [](TempDirectory& root, const std::string& path) {
         fs::create_symlink(root.file("absent"), path);
     },
     "link to nothing",
     [](TempDirectory& root, const std::string& path) {
         EXPECT_TRUE(fs::is_symlink(path));
         // Opening the link for writing in the ordinary way would have created the file it names.
         EXPECT_FALSE(fs::exists(root.file("absent")));
     }},
    {"a directory", [](TempDirectory&, const std::string& path) { fs::create_directory(path); },
     "directory",
     [](TempDirectory&, const std::string& path) { EXPECT_TRUE(fs::is_directory(path)); }},
    {"a link to a directory",
     [](TempDirectory& root, const std::string& path) {
         fs::create_directory(root.file("dir"));
         fs::create_symlink(root.file("dir"), path);
     },
     "directory",
     [](TempDirectory&, const std::string& path) { EXPECT_TRUE(fs::is_symlink(path)); }},
    {"a fifo, without blocking",
     [](TempDirectory&, const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
     "fifo", [](TempDirectory&, const std::string& path) { EXPECT_TRUE(fs::is_fifo(path)); }},
    {"a link to a device",
     [](TempDirectory&, const std::string& path) { fs::create_symlink("/dev/full", path); },
     "device",
     [](TempDirectory&, const std::string& path) {
         EXPECT_TRUE(fs::is_symlink(path));
         EXPECT_TRUE(fs::is_character_file("/dev/full"));
     }},
};

TEST(AtomicFile, OnlyMissingPathsAndRegularFilesAreWrittenAndLinksAreFollowed) {
    for (const auto& writer : kWriters) {
        for (const Target& target : kTargets) {
            SCOPED_TRACE(std::string(writer.name) + " writer, " + target.what);
            // A new directory for each pair of writer and target, so nothing made by one round can
            // affect the next.
            TempDirectory root;
            const std::string path = root.file("out");
            target.make(root, path);
            // Capturing starts only after the target is set up, so the counts below cover the
            // write and the checks alone.
            LogCapture log;
            const bool refused = *target.refusal != 0;
            EXPECT_EQ(writer.write(path), !refused);
            if (refused) {
                std::string problem;
                EXPECT_EQ(engine::resolveWriteTarget(path, problem), "");
                EXPECT_NE(problem.find(target.refusal), std::string::npos) << problem;
                // The count spans both the write and the direct resolveWriteTarget call, so the
                // two together may log the reason only once.
                EXPECT_EQ(log.count(target.refusal), 1u);
            }
            target.check(root, path);
            EXPECT_EQ(root.temporaries(), std::vector<std::string>{});
            // A write refused is said where a player's log shows it.
            if (refused) {
                EXPECT_EQ(log.count(target.refusal, engine::LogPriority::Warning), 1u);
            }
        }
    }
}

TEST(AtomicFile, ADeviceIsNeverReplaced) {
    // Run as root, a rename over /dev/full would succeed and leave a plain file there.
    for (const auto& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        LogCapture log;
        EXPECT_FALSE(writer.write("/dev/full"));
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
        // A temporary beside the device would show that the write had started before the refusal.
        EXPECT_FALSE(fs::exists("/dev/full.tmp"));
        EXPECT_EQ(log.count("/dev/full is a device"), 1u);
    }
}

// Whatever sits at a temporary's name (a link planted there, a directory, a fifo, left by a
// killed write or by someone else) neither stops the write nor is written through.
TEST(AtomicFile, APlantedTemporaryNameNeitherStopsTheWriteNorIsFollowed) {
    const struct {
        const char* what;
        std::function<void(TempDirectory&, const std::string& at)> plant;
        std::function<void(TempDirectory&, const std::string& at)> check;
    } kPlanted[] = {
        {"a link to another file",
         [](TempDirectory& root, const std::string& at) {
             root.write("victim", "keep me");
             fs::create_symlink(root.file("victim"), at);
         },
         [](TempDirectory& root, const std::string&) {
             EXPECT_EQ(root.read("victim"), "keep me");
         }},
        {"a directory", [](TempDirectory&, const std::string& at) { fs::create_directory(at); },
         [](TempDirectory&, const std::string& at) { EXPECT_TRUE(fs::is_directory(at)); }},
        {"a fifo", [](TempDirectory&, const std::string& at) { ::mkfifo(at.c_str(), 0644); },
         [](TempDirectory&, const std::string& at) { EXPECT_TRUE(fs::is_fifo(at)); }},
    };
    for (const auto& planted : kPlanted) {
        SCOPED_TRACE(planted.what);
        TempDirectory root;
        // A plain name that a writer might pick for its temporary; the planted object occupies it
        // throughout both writes.
        const std::string at = root.file("out.tmp");
        planted.plant(root, at);
        // The second pass replaces the file made by the first, so both creating and replacing are
        // tried with the name occupied.
        for (const char* text : {"one", "two"}) {  // a fresh name each time
            EXPECT_TRUE(engine::writeFileAtomically(root.file("out"),
                                                    std::vector<std::uint8_t>(text, text + 3)));
        }
        EXPECT_EQ(root.read("out"), "two");
        planted.check(root, at);
        // The planted object is itself listed as a temporary, so an exact match shows that neither
        // write left one of its own.
        EXPECT_EQ(root.temporaries(), std::vector<std::string>{"out.tmp"}) << "only the planted";
    }
}

// What a killed write left beside its file is removed, and nothing else there: not another
// file's leftover, nor a name that is almost one, nor a link or a folder of such a name.
TEST(AtomicFile, TheLeftoversOfKilledWritesAreRemovedAndNothingElse) {
    TempDirectory root;
    std::string abandoned;
    // Returning false makes the write fail with its temporary still on disk, as a killed process
    // would leave it. The hook also records the name, which is not known beforehand.
    engine::setAtomicWriteFaultHook([&](const std::string& temp) {
        abandoned = temp;
        return false;
    });
    LogCapture log;
    EXPECT_FALSE(writeAtomically(root.file("out")));
    // The hook is set through a free function and captures a local by reference, so it must not
    // remain in place after this test.
    engine::setAtomicWriteFaultHook({});
    ASSERT_TRUE(fs::exists(abandoned));
    root.write("out.tmp", "older versions' leftover");
    // Each name misses in one way: four characters in the middle instead of six, a further suffix,
    // another file's name, a hyphen among the characters, and a longer name that merely begins
    // with "out".
    const char* const kept[] = {"out.ab12.tmp", "out.ab12cd.tmp.bak", "other.ab12cd.tmp",
                                "out.ab-2cd.tmp", "outer.ab12cd.tmp"};
    for (const char* name : kept) root.write(name, "keep");
    root.write("victim", "keep me");
    // This name and the folder's below have the right form, so only their kind protects them. The
    // victim shows that the link is not followed either.
    fs::create_symlink(root.file("victim"), root.file("out.zz99yy.tmp"));
    fs::create_directory(root.file("out.qq11qq.tmp"));

    // The two are the abandoned temporary and the plain out.tmp.
    EXPECT_EQ(engine::removeLeftoverTemporaries(root.file("out")), 2);
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_FALSE(fs::exists(root.file("out.tmp")));
    for (const char* name : kept) EXPECT_EQ(root.read(name), "keep") << name;
    EXPECT_TRUE(fs::is_symlink(root.file("out.zz99yy.tmp")));
    EXPECT_EQ(root.read("victim"), "keep me");
    EXPECT_TRUE(fs::is_directory(root.file("out.qq11qq.tmp")));
}

}  // namespace
