/*
 * Writes an alias list and a few pictures into a temporary directory, has links made from the
 * list, and checks which names can then be read, which were refused and what was logged.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AssetAliases.h"
#include "LogCapture.h"
#include "TempDirectory.h"

using lumisette::linkAssetAliases;

TEST(AssetAliases, RepeatedNamesReadTheirFileAndBadLinesAreLoggedAndSkipped) {
    TempDirectory dir;
    dir.write("a.png", std::string("picture A"));
    dir.write("b.png", std::string("picture B"));
    dir.write("aliases.txt",
              "copy of a.png\ta.png\n"  // a name with spaces, as the assets have
              "thumb.png\tb.png\n"
              "no tab at all\n"
              "\n"
              "../outside.png\ta.png\n"
              "sub/x.png\ta.png\n"
              "up.png\t../a.png\n"
              "dangling.png\tmissing.png\n"
              "a.png\tb.png\n");  // a real file keeps its own bytes
    const std::string assets = dir.file("");
    LogCapture log;
    EXPECT_EQ(linkAssetAliases(dir.file("aliases.txt"), assets), 2);
    EXPECT_EQ(dir.read("copy of a.png"), "picture A");
    EXPECT_EQ(dir.read("thumb.png"), "picture B");
    EXPECT_EQ(dir.read("a.png"), "picture A");
    for (const char* absent : {"up.png", "dangling.png", "sub", "no tab at all"}) {
        // symlink_status looks at the link itself; a plain exists() follows it and would miss a
        // link to a file that isn't there.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.file(absent))))
            << absent;
    }
    EXPECT_FALSE(std::filesystem::exists(
        std::filesystem::symlink_status(std::filesystem::path(assets) / ".." / "outside.png")));
    // Nine lines less the two links made leaves seven to report, the blank one among them.
    EXPECT_EQ(log.count("aliases.txt:"), 7u);
}

TEST(AssetAliases, NoListMakesNoLinks) {
    TempDirectory dir;
    LogCapture log;
    // A list that doesn't exist is no failure: the result is 0 links and one log line.
    EXPECT_EQ(linkAssetAliases(dir.file("none.txt"), dir.file("")), 0);
    EXPECT_EQ(log.count("no asset alias list"), 1u);
}
