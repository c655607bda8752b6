/*
 * Runs the built executable headless in a process of its own and checks the launch from outside,
 * by its trace and exit code. runTrace gives the program a fresh data directory and returns the
 * trace's lines as JSON events in file order, which the tests then filter by kind. It relies on a
 * POSIX shell and the wait status macros.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

std::vector<nlohmann::json> runTrace(const std::string& arguments, int& exitCode) {
    // The process id keeps test processes running side by side apart. Calls within one process
    // share the name, so the directory is emptied first.
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-launch-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string command = std::string(LUMISETTE_EXE) + " --headless --data " +
                                (dir / "data").string() + " --trace " + (dir / "t.jsonl").string() +
                                " " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning after a normal exit alone; any other end is reported as -1.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::vector<nlohmann::json> events;
    std::ifstream in(dir / "t.jsonl");
    // A trace that was not written gives no events, and a line that is not JSON throws.
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    fs::remove_all(dir);
    return events;
}

}  // namespace

TEST(RunnerLaunch, TraceShowsTheLaunchSettingsInOrderThenTheScreen) {
    int code = -1;
    const auto events = runTrace("--seconds 3", code);
    ASSERT_EQ(code, 0);
    std::vector<std::string> keys;
    int firstScreen = -1, lastSetting = -1;
    for (int i = 0; i < int(events.size()); ++i) {
        if (events[i]["kind"] == "setting") {
            keys.push_back(events[i]["key"]);
            lastSetting = i;
        }
        if (events[i]["kind"] == "screen" && firstScreen < 0) {
            firstScreen = i;
            EXPECT_EQ(events[i]["name"], "Lumisette : SplashScreen");
        }
    }
    const std::vector<std::string> expected = {
        "Scale_Ratio",    "SpineIndex",  "IsAppOpenFirsTime_Spine", "SpineResetData",
        "SpineDataFlag_", "SpineIndex",  "IsAppOpenFirsTime_Spine", "SpineResetData",
        "AdScaleRatio",   "Scale_Ratio", "Ad_Gravity_Bottom"};
    EXPECT_EQ(keys, expected);
    ASSERT_GE(firstScreen, 0);
    // Compares positions in the trace. A setting written after the first screen, at any time in
    // the three seconds, fails this.
    EXPECT_GT(firstScreen, lastSetting);
}

TEST(RunnerLaunch, HostFileCallbacksReachTheGameAtLaunch) {
    const fs::path file =
        fs::temp_directory_path() / ("lumisette-host-" + std::to_string(::getpid()));
    // Written by an editor that starts the file with a UTF-8 byte-order mark.
    std::ofstream(file) << "\xEF\xBB\xBF"
                           "getMoreAppImgPath /a.png /b.png -- http://a\n"
                           "# promotion at launch\n"
                           "getMoreAppImgPath /a.png /b.png -- http://a\n"
                           "ScaleMyView 99\n";
    int code = -1;
    const auto events = runTrace("--seconds 2 --host-file " + file.string(), code);
    EXPECT_EQ(code, 0);
    std::vector<std::string> texts;
    for (const auto& e : events) {
        if (e["kind"] == "log" && e["tag"] == "AndroidJNI") texts.push_back(e["text"]);
    }
    // The repeated line gives its six texts twice, so equal lines are both delivered, and the line
    // starting with # leaves none.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "img Path", "MoreAppImgPath : /a.png", "MoreAppImgPath : /b.png",
                         "img Path 1", "MoreAppImgPath : http://a", "img Path over", "img Path",
                         "MoreAppImgPath : /a.png", "MoreAppImgPath : /b.png", "img Path 1",
                         "MoreAppImgPath : http://a", "img Path over", "99 View Scale"}));

    // Opening the file again empties it, so the unknown name is now its whole content.
    std::ofstream(file) << "NoSuchCallback 1\n";
    runTrace("--seconds 1 --host-file " + file.string(), code);
    EXPECT_NE(code, 0);
    fs::remove(file);
}
