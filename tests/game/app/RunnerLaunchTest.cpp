/*
 * Starts the built executable headless in a child process and judges it from outside, by its exit
 * code, its JSON-lines trace and the settings file it leaves. Each run is a shell command with the
 * locale variables under control, and the helpers turn its trace into events or setting pairs.
 * Paths carry the process id, so test processes running in parallel keep apart. Runs that share a
 * data directory behave as successive launches, so their order matters in the language test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Returns one parsed event per trace line and the exit code through exitCode. Each call starts
// with no data directory, so it is a first launch. If no trace was written, the stream fails to
// open and the result is empty.
std::vector<nlohmann::json> runTrace(const std::string& arguments, int& exitCode) {
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-launch-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // No desktop language: a first launch would store it in the settings.
    const std::string command = "env -u LC_ALL -u LC_MESSAGES LANG=C " +
                                std::string(LUMISETTE_EXE) + " --headless --data " +
                                (dir / "data").string() + " --trace " + (dir / "t.jsonl").string() +
                                " " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    // The status from std::system is a wait status, not the exit code; -1 stands for a child that
    // did not exit normally, such as one ended by a signal.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::vector<nlohmann::json> events;
    std::ifstream in(dir / "t.jsonl");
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
        // Only the first screen counts; later ones must not move the index that is compared with
        // the last setting.
        if (events[i]["kind"] == "screen" && firstScreen < 0) {
            firstScreen = i;
            EXPECT_EQ(events[i]["name"], "Lumisette : SplashScreen");
        }
    }
    // One entry per write and not per key, so SpineIndex and Scale_Ratio rightly appear twice
    // among the eleven.
    const std::vector<std::string> expected = {
        "Scale_Ratio",    "SpineIndex",  "IsAppOpenFirsTime_Spine", "SpineResetData",
        "SpineDataFlag_", "SpineIndex",  "IsAppOpenFirsTime_Spine", "SpineResetData",
        "AdScaleRatio",   "Scale_Ratio", "Ad_Gravity_Bottom"};
    EXPECT_EQ(keys, expected);
    // Without this, a trace with no screen event would leave -1 and the next check would fail for
    // a misleading reason.
    ASSERT_GE(firstScreen, 0);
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
    // Thirteen texts: six for each of the two getMoreAppImgPath lines, none for the # line, and
    // one for ScaleMyView. The first six also show that the byte-order mark did not become part of
    // the first callback's name.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "img Path", "MoreAppImgPath : /a.png", "MoreAppImgPath : /b.png",
                         "img Path 1", "MoreAppImgPath : http://a", "img Path over", "img Path",
                         "MoreAppImgPath : /a.png", "MoreAppImgPath : /b.png", "img Path 1",
                         "MoreAppImgPath : http://a", "img Path over", "99 View Scale"}));

    // Opening the file again truncates it, so the unknown name is its only line and alone accounts
    // for the failing exit code.
    std::ofstream(file) << "NoSuchCallback 1\n";
    runTrace("--seconds 1 --host-file " + file.string(), code);
    EXPECT_NE(code, 0);
    fs::remove(file);
}

namespace {

struct LocaleRun {
    int exitCode = -1;
    std::vector<std::pair<std::string, std::string>> settings;  // key, value as written
};

// One launch on `data`, with only LANG of the locale variables set.
LocaleRun runWithLang(const std::string& lang, const fs::path& data, const std::string& more) {
    // The trace lies beside the data directory and not in it, so that a missing data directory
    // stays missing until the program itself makes it.
    const fs::path trace = data.parent_path() / "t.jsonl";
    const std::string command = "env -u LC_ALL -u LC_MESSAGES LANG=" + lang + " " +
                                std::string(LUMISETTE_EXE) + " --headless --seconds 1 --data " +
                                data.string() + " --trace " + trace.string() + " " + more +
                                " 2>/dev/null";
    const int status = std::system(command.c_str());
    LocaleRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["kind"] == "setting") run.settings.emplace_back(event["key"], event["value"]);
    }
    // Removed so that a following run that stops before tracing yields no settings, instead of
    // reading this run's again.
    fs::remove(trace);
    return run;
}

// True if the run wrote exactly this value under this key at any point; a value merely kept from
// an earlier run does not count.
bool stored(const LocaleRun& run, const std::string& key, const std::string& value) {
    return std::find(run.settings.begin(), run.settings.end(), std::pair{key, value}) !=
           run.settings.end();
}

}  // namespace

TEST(RunnerLaunch, TheFirstLaunchTakesTheDesktopsLanguageAndLaterOnesKeepTheSettings) {
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-locale-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path data = dir / "data";

    // An empty data directory: French from LANG, stored before the launch reads it.
    const LocaleRun first = runWithLang("fr_FR.UTF-8", data, "");
    ASSERT_EQ(first.exitCode, 0);
    // Guards the two indexed reads below, which would be out of range on a shorter list.
    ASSERT_GE(first.settings.size(), 2u);
    EXPECT_EQ(first.settings[0],
              (std::pair<std::string, std::string>{"IsLocalAppLanguage", "true"}));
    EXPECT_EQ(first.settings[1], (std::pair<std::string, std::string>{"MyMultiLanguageID", "19"}));

    // The settings file now exists: German from LANG changes nothing.
    const LocaleRun second = runWithLang("de_DE.UTF-8", data, "");
    ASSERT_EQ(second.exitCode, 0);
    // 10 is the id for German. The trace shows only that it was not written, so the file is read
    // as well to see that 19, French, is still there.
    EXPECT_FALSE(stored(second, "MyMultiLanguageID", "10"));
    std::ifstream file(data / "settings.plist");
    const std::string plist((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(plist.find("<key>MyMultiLanguageID</key>\n\t<integer>19</integer>"),
              std::string::npos)
        << plist;

    // --language sets it for the run and keeps it; one the game has not stops the start.
    EXPECT_TRUE(
        stored(runWithLang("fr_FR.UTF-8", data, "--language de"), "MyMultiLanguageID", "10"));
    // The refusal must come before any setting is written, hence both the exit code and the empty
    // list.
    const LocaleRun unknown = runWithLang("C", data, "--language it");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.settings.empty());

    // A language-less locale on a first launch leaves the game's own default alone.
    fs::remove_all(data);
    // The runs above left a settings file; only with the directory gone is this a first launch
    // again.
    const LocaleRun plain = runWithLang("C", data, "");
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_FALSE(stored(plain, "IsLocalAppLanguage", "true"));
    fs::remove_all(dir);
}
