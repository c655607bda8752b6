/*
 * Tests how FileUtils finds, reads and writes files on a real temporary directory. Names are
 * looked up through an ordered list of search paths or taken as absolute paths, and a failed
 * lookup gives an empty string or an empty optional. The writable path is created on request and
 * kept in absolute form with a closing slash. The last test covers immediate atomic writes and
 * when they notify the observer.
 */
#include "io/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDirectory.h"

using engine::FileUtils;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(FileUtils, SearchPathsAreTriedInOrderAndNamesMayHoldSpacesAndParentheses) {
    TempDirectory root;
    root.write("first/Other button.mp3", "first");
    root.write("second/Other button.mp3", "second");
    root.write("second/Title_Chinese(Simplified).png", "title");

    FileUtils files;
    files.addSearchPath(root.file("first"));  // no trailing slash on purpose
    files.addSearchPath(root.file("second/"));

    EXPECT_EQ(files.fullPathForFilename("Other button.mp3"), root.file("first/Other button.mp3"));
    EXPECT_EQ(files.fullPathForFilename("Title_Chinese(Simplified).png"),
              root.file("second/Title_Chinese(Simplified).png"));
    EXPECT_EQ(*files.readBytes("Title_Chinese(Simplified).png"), bytesOf("title"));
    // Two spaces instead of one: names are matched exactly, without tidying the whitespace.
    EXPECT_FALSE(files.isFileExist("Other  button.mp3"));
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_FALSE(files.readBytes("missing.png").has_value());

    // This replaces the list and does not add to it, so the copy in "first", which won before, is
    // no longer found.
    files.setSearchPaths({root.file("second")});
    EXPECT_EQ(files.fullPathForFilename("Other button.mp3"), root.file("second/Other button.mp3"));
    // A directory is not a file.
    EXPECT_FALSE(files.isFileExist(root.file("second")));
}

TEST(FileUtils, AbsolutePathsPassThroughWhenTheFileExists) {
    TempDirectory root;
    root.write("a b.txt", "x");
    FileUtils files;
    files.addSearchPath(root.file("elsewhere"));
    EXPECT_EQ(files.fullPathForFilename(root.file("a b.txt")), root.file("a b.txt"));
    EXPECT_EQ(files.fullPathForFilename(root.file("nope.txt")), "");
}

TEST(FileUtils, WritablePathIsCreatedAndEndsWithSlash) {
    TempDirectory root;
    FileUtils files;
    EXPECT_TRUE(files.setWritablePath(root.file("data/nested")));
    EXPECT_EQ(files.writablePath(), root.file("data/nested/"));
    EXPECT_TRUE(std::filesystem::is_directory(root.file("data/nested")));

    root.write("plain", "file in the way");
    // A plain file stands where the directory should be. The call fails and the earlier writable
    // path stays in force.
    EXPECT_FALSE(files.setWritablePath(root.file("plain")));
    EXPECT_EQ(files.writablePath(), root.file("data/nested/"));
}

// Writers prefix relative names with the writable path and leave absolute ones alone, so a
// relative directory must come back absolute, or its files would land in a doubled path.
TEST(FileUtils, ARelativeWritablePathIsHeldAbsolute) {
    TempDirectory root;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directories(root.file("cwd"));
    std::filesystem::current_path(root.file("cwd"));
    FileUtils files;
    // The result is kept in a variable so that the working directory, which belongs to the whole
    // process, is restored before anything is checked. By then a path still held as relative would
    // point elsewhere.
    const bool made = files.setWritablePath("data/../data/");
    std::filesystem::current_path(before);
    EXPECT_TRUE(made);
    const std::string& path = files.writablePath();
    EXPECT_EQ(path.front(), '/') << path;
    EXPECT_EQ(path.back(), '/') << path;
    EXPECT_EQ(path.find(".."), std::string::npos) << path;
    // This compares the directories themselves and not their spelling, so a temporary root reached
    // through a link still matches.
    EXPECT_TRUE(std::filesystem::equivalent(path, root.file("cwd/data"))) << path;
}

TEST(FileUtils, AtomicWriteReplacesTheFileAndTellsTheObserver) {
    TempDirectory root;
    FileUtils files;
    std::vector<std::string> written;
    files.setWriteObserver([&](const std::string& path) { written.push_back(path); });

    const std::string path = root.file("Image_Save.png");
    ASSERT_TRUE(files.writeFileAtomically(path, bytesOf("old contents, longer")));
    ASSERT_TRUE(files.writeFileAtomically(path, bytesOf("new")));
    EXPECT_EQ(root.read("Image_Save.png"), "new");
    EXPECT_EQ(root.temporaries(), std::vector<std::string>{});
    // Both writes were reported without any delivery call, unlike writes made in the background.
    EXPECT_EQ(written, (std::vector<std::string>{path, path}));

    // Missing parent directories are not created; the write fails, and the count below stays at
    // two because a failure is not reported to the observer.
    EXPECT_FALSE(files.writeFileAtomically(root.file("no/such/dir/file"), bytesOf("x")));
    EXPECT_EQ(written.size(), 2u);
}

}  // namespace
