// The session's file hook hears of every file the game writes: the web page writes its data
// folder back after each, and the settings are the one a player changes most.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Session.h"
#include "io/FileUtils.h"
#include "io/SettingsStore.h"
#include "scene/Director.h"

namespace lumisette {
namespace {

TEST(SessionFileHook, HearsTheSettingsFlushAndEveryFileWrittenThroughTheEngine) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("lumisette-filehook-" + std::to_string(::getpid()));
    std::vector<std::string> heard;
    {
        SessionOptions options;
        options.dataDir = dir.string();
        Session session(options, nullptr);
        session.setFileHook([&](const std::string& path) { heard.push_back(path); });
        engine::Director& director = engine::Director::shared();
        director.settings().setInt("music", 0);
        ASSERT_TRUE(director.settings().flush());
        engine::FileUtils& files = director.fileUtils();
        ASSERT_TRUE(files.writeFileAtomically(files.writablePath() + "a.bin", {1, 2}));
        files.writeFileInBackground(files.writablePath() + "b.bin",
                                    [] { return std::vector<std::uint8_t>{3}; });
        files.finishPendingWrites();
        EXPECT_EQ(heard, (std::vector<std::string>{director.settings().path(),
                                                   files.writablePath() + "a.bin",
                                                   files.writablePath() + "b.bin"}));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lumisette
