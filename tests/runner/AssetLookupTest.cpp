/*
 * Checks how findAssetDir chooses between two candidate asset directories. Each case lays out both
 * places in a fresh temporary directory, calls the lookup with an executable path and a relative
 * path, then compares the directory returned and the list of places searched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AssetLookup.h"
#include "TempDirectory.h"

namespace {

using lumisette::findAssetDir;

// An install tree (games/lumisette beside share/lumisette) and a build tree's set; either may
// hold a set, be empty, or be missing.
TEST(AssetLookup, TakesTheSetBesideTheExecutableThenTheBuildTreesAndSaysWhereItLooked) {
    enum Set { Missing, Empty, Full };
    struct Case {
        Set beside, build;
        const char* chosen;  // "beside", "build" or "" for none
    };
    for (const Case c :
         {Case{Full, Full, "beside"}, Case{Missing, Full, "build"}, Case{Empty, Full, "build"},
          Case{Full, Missing, "beside"}, Case{Missing, Missing, ""}, Case{Empty, Empty, ""}}) {
        TempDirectory dir;
        namespace fs = std::filesystem;
        // Only the executable's directory is made, not the executable. The result is compared as
        // text, so no "games/.." step may remain in it.
        fs::create_directories(dir.file("prefix/games"));
        auto make = [&](Set set, const std::string& at) {
            if (set == Missing) return;
            fs::create_directories(dir.file(at));
            if (set == Full) dir.write(at + "/Splash.png", std::string("png"));
        };
        make(c.beside, "prefix/share/lumisette");
        make(c.build, "build/assets/out");
        const std::string beside = dir.file("prefix/share/lumisette");
        const std::string build = dir.file("build/assets/out");

        std::vector<std::string> looked;
        const std::string found =
            findAssetDir(dir.file("prefix/games/lumisette"), "../share/lumisette", build, looked);
        const std::string expected = c.chosen == std::string("beside")  ? beside
                                     : c.chosen == std::string("build") ? build
                                                                        : "";
        EXPECT_EQ(found, expected) << c.beside << c.build;
        if (expected != beside) {
            // The list keeps the search order and includes the place that won: for Missing and
            // Full it holds both paths, though build was chosen.
            EXPECT_EQ(looked, (std::vector<std::string>{beside, build}));
        }
    }
}

}  // namespace
