#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ParentalGate.h"
#include "io/PngCodec.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode;
    std::vector<nlohmann::json> trace;
    std::string errors;
};

RunResult runLumisette(const std::string& arguments, const std::string& script = {}) {
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string command = "timeout 60 " + std::string(LUMISETTE_EXE) + " --headless --data " +
                          (dir / "data").string() + " --trace " + (dir / "t.jsonl").string() + " " +
                          arguments;
    if (!script.empty()) {
        std::ofstream(dir / "s.txt") << script;
        command += " --script " + (dir / "s.txt").string();
    }
    command += " 2>" + (dir / "err.txt").string();
    RunResult run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream trace(dir / "t.jsonl");
    for (std::string line; std::getline(trace, line);)
        run.trace.push_back(nlohmann::json::parse(line));
    std::stringstream errors;
    errors << std::ifstream(dir / "err.txt").rdbuf();
    run.errors = errors.str();
    fs::remove_all(dir);
    return run;
}

}  // namespace

TEST(HeadlessRun, WritesATraceOfTimedEvents) {
    const RunResult run = runLumisette("--seconds 5");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_FALSE(run.trace.empty());
    const bool sceneEntered = std::any_of(run.trace.begin(), run.trace.end(),
                                          [](const auto& e) { return e["kind"] == "scene"; });
    EXPECT_TRUE(sceneEntered);
    double last = 0;
    for (const auto& event : run.trace) {
        ASSERT_TRUE(event.contains("t") && event.contains("kind")) << event.dump();
        EXPECT_GE(event["t"].get<double>(), last);
        last = event["t"].get<double>();
        EXPECT_LE(last, 5.0);
    }
}

// An event made during a frame carries the clock after that frame's step: the splash's
// 1.0 s hands over at 1.0, a selection tile's 0.7 s opens its activity 0.7 s after the tap,
// and the frame statistics' line of the frame that made it has the same time.
TEST(HeadlessRun, TheTraceStampsEventsWithTheTimeOfTheFrameThatMadeThem) {
    const fs::path stats =
        fs::temp_directory_path() / ("lumisette-clock-" + std::to_string(::getpid()) + ".csv");
    // Play, then the hand mehndi tile once the selection screen takes touches (10.5 s).
    const RunResult run =
        runLumisette("--seconds 12 --frame-stats " + stats.string(),
                     "5.0 tap 269 300.8\n6.5 tap 269 300.8\n11.0 tap 203 692.8\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::pair<std::string, double>> scenes;
    for (const auto& e : run.trace)
        if (e["kind"] == "scene") scenes.emplace_back(e["name"], e["t"].get<double>());
    ASSERT_EQ(scenes.size(), 4u);
    const std::pair<const char*, double> expected[] = {
        {"SplashScreen", 0}, {"Main_Scren", 1.0}, {"Level_Screen", 8.5}, {"HandMehndi", 11.7}};
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(scenes[i].first, expected[i].first);
        EXPECT_NEAR(scenes[i].second, expected[i].second, 1e-4) << scenes[i].first;
    }
    // The first frame-statistics line that names a scene has the time its scene event has.
    std::ifstream in(stats);
    std::string line;
    std::getline(in, line);
    std::map<std::string, double> firstLine;
    while (std::getline(in, line)) {
        const auto comma = line.find(',');
        const std::string scene = line.substr(comma + 1, line.find(',', comma + 1) - comma - 1);
        firstLine.emplace(scene, std::stod(line.substr(0, comma)));
    }
    fs::remove(stats);
    EXPECT_NEAR(firstLine.at("SplashScreen"), 1.0 / 60, 1e-4) << "the first frame";
    for (std::size_t i = 1; i < scenes.size(); ++i)
        EXPECT_NEAR(firstLine.at(scenes[i].first), scenes[i].second, 1e-4) << scenes[i].first;
}

TEST(HeadlessRun, BadScriptStopsBeforeStartingWithItsLineNumber) {
    const RunResult run = runLumisette("", "0.5 tap 1 2\n1 tap 3\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find(":2:"), std::string::npos) << run.errors;
    EXPECT_TRUE(run.trace.empty());
}

TEST(HeadlessRun, ScriptQuitEndsTheRunAtItsTime) {
    const RunResult run = runLumisette("--seconds 100", "0.5 back\n1.5 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const auto& event : run.trace) EXPECT_LE(event["t"].get<double>(), 1.5 + 1e-9);
}

// The runner's clock runs on while the game is paused: later lines still arrive and --seconds
// bounds the run (the old loop waited for the paused game clock for ever; `timeout` ends it).
TEST(HeadlessRun, APausedGameStillGetsLaterLinesAndTheRunEnds) {
    struct Case {
        const char* name;
        const char* arguments;
        const char* script;
        std::vector<double> callbackTimes;  // "Internet True Callback" log lines expected
    };
    const Case cases[] = {
        {"background, foreground",
         "--seconds 100",
         "2 background\n3 host InternetTrueCallback\n4 foreground\n"
         "5 host InternetTrueCallback\n6 quit\n",
         {3, 5}},
        {"PauseView, ResumeView",
         "--seconds 100",
         "2 host PauseView\n3 host InternetTrueCallback\n4 host ResumeView\n"
         "5 host InternetTrueCallback\n6 quit\n",
         {3, 5}},
        {"paused for good, bounded by --seconds",
         "--seconds 3",
         "1 background\n2.5 host InternetTrueCallback\n9 host InternetTrueCallback\n",
         {2.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = runLumisette(c.arguments, c.script);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        std::vector<double> times;
        for (const auto& e : run.trace) {
            if (e["kind"] == "log" && e["text"] == "Internet True Callback") {
                times.push_back(e["t"].get<double>());
            }
        }
        ASSERT_EQ(times.size(), c.callbackTimes.size());
        for (std::size_t i = 0; i < times.size(); ++i) {
            EXPECT_NEAR(times[i], c.callbackTimes[i], 1.0 / 60);
        }
    }
}

TEST(HeadlessRun, StartUnknownSceneListsTheKnownOnesAndFails) {
    const RunResult run = runLumisette("--seconds 1 --start NoSuchScene");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.trace.empty());
    EXPECT_NE(run.errors.find("NoSuchScene"), std::string::npos) << run.errors;
    for (const char* known : {"Main_Scren", "Level_Screen", "LanguageSelection", "HandMehndi",
                              "SimpleCharacterMakeUp", "cameraView"}) {
        EXPECT_NE(run.errors.find(known), std::string::npos) << known << ": " << run.errors;
    }
}

// Every name the runner lists starts: the launch's splash comes first, then that scene
// (the language popup over a main screen), and nothing replaces it within a second.
TEST(HeadlessRun, StartOpensEveryListedSceneAfterTheLaunch) {
    const std::string listing = runLumisette("--start ?").errors;
    const auto colon = listing.find("known scenes: ");
    ASSERT_NE(colon, std::string::npos) << listing;
    std::stringstream names(listing.substr(colon + 14));
    int started = 0;
    for (std::string name; std::getline(names >> std::ws, name, ',');) {
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
            name.pop_back();
        const RunResult run = runLumisette("--seconds 1 --start " + name);
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.errors;
        std::vector<std::string> scenes, screens;
        for (const auto& e : run.trace) {
            if (e["kind"] == "scene") scenes.push_back(e["name"]);
            if (e["kind"] == "screen") screens.push_back(e["name"]);
        }
        const std::string expected = name == "LanguageSelection" ? "Main_Scren" : name;
        ASSERT_EQ(scenes.size(), 2u) << name;
        EXPECT_EQ(scenes[0], "SplashScreen") << name;
        EXPECT_EQ(scenes[1], expected) << name;
        if (name == "LanguageSelection") {
            EXPECT_NE(std::find(screens.begin(), screens.end(), "Lumisette : LanguageSelection"),
                      screens.end());
        }
        ++started;
    }
    EXPECT_GE(started, 10);
}

// What the game writes (settings now, the photo later) lands in the data directory, which is
// made if missing and given to the game absolute, however `--data` names it.
TEST(HeadlessRun, ARelativeDataDirectoryTakesEveryFileTheGameWrites) {
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-data-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string command = "cd " + dir.string() + " && " + std::string(LUMISETTE_EXE) +
                                " --headless --data new/data --trace t.jsonl --seconds 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream trace(dir / "t.jsonl");
    int files = 0;
    for (std::string line; std::getline(trace, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["kind"] != "file") continue;
        ++files;
        const fs::path path = event["path"].get<std::string>();
        EXPECT_EQ(path.parent_path(), dir / "new" / "data") << path;
        EXPECT_TRUE(fs::exists(path)) << path;
    }
    EXPECT_GT(files, 0);
    fs::remove_all(dir);
}

TEST(HeadlessRun, ADataDirectoryThatCannotBeMadeStopsTheStart) {
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-baddata-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "plain") << "a file";
    for (const fs::path& data : {dir / "plain", dir / "plain" / "sub"}) {
        SCOPED_TRACE(data.string());
        const std::string command = std::string(LUMISETTE_EXE) + " --headless --data " +
                                    data.string() + " --trace " + (dir / "t.jsonl").string() +
                                    " --seconds 1 2>" + (dir / "err.txt").string();
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
        std::stringstream errors;
        errors << std::ifstream(dir / "err.txt").rdbuf();
        EXPECT_NE(errors.str().find("--data " + data.string()), std::string::npos) << errors.str();
        EXPECT_FALSE(fs::exists(dir / "t.jsonl")) << "the game started";
    }
    fs::remove_all(dir);
}

// Without --data the files go where the XDG rules say; with nowhere of the user's own to
// go (no HOME, no absolute XDG_DATA_HOME) the game asks for --data instead of picking a
// shared folder such as /tmp, which anyone could have made first.
TEST(HeadlessRun, TheDefaultDataDirectoryIsTheUsersOwnOrTheStartIsRefused) {
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-xdg-" + std::to_string(::getpid()));
    const struct {
        const char* home;   // empty: unset
        const char* xdg;    // empty: unset
        const char* where;  // relative to dir; empty: refused
    } cases[] = {
        {"home", "", "home/.local/share/lumisette"},
        {"home", "$DIR/xdg", "xdg/lumisette"},
        {"home", "relative/xdg", "home/.local/share/lumisette"},  // not absolute: ignored
        {"", "$DIR/xdg", "xdg/lumisette"},
        {"", "", ""},
        {"", "relative/xdg", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("HOME=") + c.home + " XDG_DATA_HOME=" + c.xdg);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string env = "env -u HOME -u XDG_DATA_HOME DIR=" + dir.string();
        if (*c.home) env += " HOME=" + (dir / c.home).string();
        const std::string command = "cd " + dir.string() + " && " + env + " sh -c '" +
                                    (*c.xdg ? "XDG_DATA_HOME=" + std::string(c.xdg) + " " : "") +
                                    "exec " + LUMISETTE_EXE +
                                    " --headless --seconds 0.5 2>err.txt'";
        const int status = std::system(command.c_str());
        std::stringstream errors;
        errors << std::ifstream(dir / "err.txt").rdbuf();
        if (*c.where) {
            EXPECT_EQ(status, 0) << errors.str();
            EXPECT_TRUE(fs::exists(dir / c.where / "settings.plist")) << errors.str();
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << errors.str();
            EXPECT_NE(errors.str().find("--data"), std::string::npos) << errors.str();
        }
        EXPECT_FALSE(fs::exists(dir / "relative")) << "a relative XDG_DATA_HOME was used";
    }
    fs::remove_all(dir);
}

// Each photo goes to the album: "Lumisette" in the pictures folder the desktop names, else
// photos/ in the data directory; --album names another.
TEST(HeadlessRun, TheAlbumIsInThePicturesFolderTheDesktopNamesOrWhereAlbumSays) {
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-album-run-" + std::to_string(::getpid()));
    const struct {
        bool named;  // user-dirs.dirs names XDG_PICTURES_DIR="$HOME/Bilder"
        const char* option;
        const char* album;  // relative to dir
    } cases[] = {
        {true, "", "home/Bilder/Lumisette"},
        {false, "", "data/photos"},
        {true, "--album my/album", "my/album"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.named ? "named, " : "not named, ") + c.option);
        fs::remove_all(dir);
        fs::create_directories(dir / "home" / ".config");
        if (c.named)
            std::ofstream(dir / "home" / ".config" / "user-dirs.dirs")
                << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
        std::ofstream(dir / "s.txt") << "9.6 tap 697 234.9\n10 quit\n";
        const std::string command =
            "cd " + dir.string() + " && env -u XDG_CONFIG_HOME HOME=" + (dir / "home").string() +
            " " + LUMISETTE_EXE + " --headless --data data --start cameraView --script s.txt " +
            c.option + " 2>err.txt";
        const int status = std::system(command.c_str());
        std::stringstream errors;
        errors << std::ifstream(dir / "err.txt").rdbuf();
        ASSERT_EQ(status, 0) << errors.str();
        std::vector<std::string> albums;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.path().extension() == ".png" && entry.path().filename() != "Image_Save.png")
                albums.push_back(fs::relative(entry.path().parent_path(), dir).string());
        }
        EXPECT_EQ(albums, std::vector<std::string>{c.album}) << errors.str();
    }
    fs::remove_all(dir);
}

// The privacy link leaves the game only past the parental gate; a headless run answers it
// through --parent-gate (no by default) and never starts a program either way.
// Without --parent-gate the game draws the gate over the screen and a tap answers it: the
// right answer opens the link, a wrong one closes the gate (a later tap where the right answer
// was does nothing); with it, the option answers.
TEST(HeadlessRun, ThePrivacyLinkOpensOnlyPastTheParentalGate) {
    // The label stands at (150, 90) in the main screen's layer, squashed to 0.8 about y = 512.
    const std::string privacy = "7 tap 150 174.4\n";
    // The gate's answers sit at x = 204, 384, 564, y = 452 of the window; --seed 1 asks this.
    const lumisette::ParentalQuestion q = lumisette::makeParentalQuestion(1);
    auto answer = [](int i) { return "7.5 tap " + std::to_string(204 + 180 * i) + " 452\n"; };
    const std::string right = answer(q.right), wrong = answer((q.right + 1) % 3);
    const std::string rightAfterWrong = "7.8 tap " + std::to_string(204 + 180 * q.right) + " 452\n";
    struct Case {
        std::string option, script;
        bool opens;
    };
    const Case cases[] = {
        {"--seed 1", privacy + right + "8 quit\n", true},
        {"--seed 1", privacy + wrong + rightAfterWrong + "8 quit\n", false},
        {"--parent-gate fail", privacy + "8 quit\n", false},
        {"--parent-gate pass", privacy + "8 quit\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const RunResult run = runLumisette(c.option, c.script);
        ASSERT_EQ(run.exitCode, 0) << c.option << run.errors;
        std::vector<std::string> gate;
        bool asked = false;
        for (const auto& e : run.trace) {
            if (e["kind"] == "host" && e["method"] == "openPrivacyPolicy") asked = true;
            const std::string text = e.value("text", "");
            // Its answer: "... passed" or "... not passed" (the gate also says what it asks).
            if (e["kind"] == "log" && text.find("parental gate") != std::string::npos &&
                text.find("passed") != std::string::npos)
                gate.push_back(text);
        }
        EXPECT_TRUE(asked) << c.option << ": the tap never reached the privacy link";
        ASSERT_EQ(gate.size(), 1u) << c.option;
        EXPECT_EQ(gate[0].find(c.opens ? "passed" : "not passed") != std::string::npos, true)
            << c.option << ": " << gate[0];
        EXPECT_EQ(run.errors.find("headless: not opening") != std::string::npos ||
                      std::any_of(run.trace.begin(), run.trace.end(),
                                  [](const auto& e) {
                                      return e.value("text", "").find("headless: not opening") !=
                                             std::string::npos;
                                  }),
                  c.opens)
            << c.option;
    }
}

// The runner drew with GL and let the driver unload before the leak check, so every ASan run
// with GL reported a leak that named no code (and failed). Meaningful under the asan preset.
TEST(HeadlessRun, ARunThatDrawsWithGlEndsCleanly) {
    const fs::path shot =
        fs::temp_directory_path() / ("lumisette-shot-" + std::to_string(::getpid()) + ".png");
    const RunResult run =
        runLumisette("--seconds 2", "0.5 screenshot " + shot.string() + "\n1 quit\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(fs::exists(shot));
    fs::remove(shot);
}

// A known callback with arguments that do not fit was reported as "no host callback for …".
TEST(HeadlessRun, HostCallbackProblemsSayWhetherTheNameOrTheArgumentsAreWrong) {
    const fs::path hostFile =
        fs::temp_directory_path() / ("lumisette-host-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(hostFile) << "isMoreAppShowFromService maybe\nnoSuchCallback 1\n";
    const RunResult run = runLumisette("--seconds 2 --host-file " + hostFile.string(),
                                       "0.5 host getMoreAppExtras 1 x\n"
                                       "0.6 host PauseView now\n"
                                       "0.7 host AlsoUnknown\n");
    fs::remove(hostFile);
    EXPECT_EQ(run.exitCode, 1);
    for (const char* expected :
         {"host file: bad arguments for host callback 'isMoreAppShowFromService': 'maybe'",
          "host file: no host callback named 'noSuchCallback'",
          "line 1: bad arguments for host callback 'getMoreAppExtras': '1 x'",
          "line 2: bad arguments for host callback 'PauseView': 'now'",
          "line 3: no host callback named 'AlsoUnknown'"}) {
        EXPECT_NE(run.errors.find(expected), std::string::npos) << expected << "\n" << run.errors;
    }
}

// A headless run started `xdg-open` for the privacy link; it logs the link instead, even past
// the parental gate. A stand-in opener first on PATH shows whether anything was started.
TEST(HeadlessRun, ThePrivacyLinkStartsNoProcessAndIsLogged) {
    const fs::path bin =
        fs::temp_directory_path() / ("lumisette-bin-" + std::to_string(::getpid()));
    fs::create_directories(bin);
    const fs::path marker = bin / "opened";
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$1\" > " << marker.string() << "\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    // The main screen's layer is squashed to 0.8 about y = 512: the link's y 90 shows at 174.4.
    const RunResult run =
        runLumisette("--start Main_Scren --seconds 6 --parent-gate pass", "5.5 tap 150 174.4\n");
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const bool asked = std::any_of(run.trace.begin(), run.trace.end(), [](const auto& e) {
        return e["kind"] == "host" && e["method"] == "openPrivacyPolicy";
    });
    const bool logged = std::any_of(run.trace.begin(), run.trace.end(), [](const auto& e) {
        return e["kind"] == "log" && e["text"].template get<std::string>().find(
                                         "https://lumisette.org/privacy") != std::string::npos;
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(logged);
    ::usleep(300 * 1000);  // an opener, had one been started, writes its marker by now
    EXPECT_FALSE(fs::exists(marker));
    fs::remove_all(bin);
}

// A button whose picture is lost had no size, so no touch hit it and the player was stuck;
// the engine now draws it as a placeholder of the size the asset set's table gives.
TEST(HeadlessRun, ControlsWhosePictureIsLostStillWork) {
    struct Case {
        const char* lost;
        const char* script;
        const char* reached;
    };
    const Case cases[] = {
        {"Img_Play.png", "6.5 tap 281 300.8\n12 quit\n", "Level_Screen"},
        {"LV_Next.png", "6.5 tap 281 300.8\n11.0 tap 702 530.4\n11.5 tap 215 692.8\n14 quit\n",
         "SimpleCharacterMakeUp"},
        {"LV_MakeUP.png", "6.5 tap 281 300.8\n11.0 tap 702 530.4\n11.5 tap 215 692.8\n14 quit\n",
         "SimpleCharacterMakeUp"},
    };
    // Taps land 12 points off each control's centre, where only a box with a size is hit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lost);
        // The generated set with one picture missing, as links to the real files.
        const fs::path assets =
            fs::temp_directory_path() / ("lumisette-assets-" + std::to_string(::getpid()));
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(LUMISETTE_ASSET_DIR)) {
            if (entry.path().filename() != c.lost)
                fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        const RunResult run = runLumisette("--assets " + assets.string(), c.script);
        fs::remove_all(assets);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const bool reached = std::any_of(run.trace.begin(), run.trace.end(), [&](const auto& e) {
            return e["kind"] == "scene" && e["name"] == c.reached;
        });
        EXPECT_TRUE(reached);
        const bool logged = std::any_of(run.trace.begin(), run.trace.end(), [&](const auto& e) {
            return e["kind"] == "log" && e["text"] == std::string("missing picture: ") + c.lost +
                                                          " (drawn as a placeholder of its size)";
        });
        EXPECT_TRUE(logged);
    }
}

// The monkey's record is a script that plays the same run again, with the options its first
// line gives (a seed that starts in a scene of its own names it): same scenes, same sounds, at
// the same times. (Its invariants, checked in debug builds, fail a run with exit 1.)
// The record replays the run exactly and ends where the run ended: with no --seconds given,
// through the game's own exit prompt (seed 21 meets it at 12.65 s, and the monkey plays on),
// and for a seed that starts in a scene of its own (4, the face spa).
TEST(HeadlessRun, AMonkeyRunReplaysFromItsRecordToItsEnd) {
    const struct {
        const char* seed;
        const char* reaches;
    } cases[] = {{"21", "Main_Scren"}, {"4", "SimpleCharacterSpa"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        const fs::path record =
            fs::temp_directory_path() / ("lumisette-monkey-" + std::to_string(::getpid()) + ".txt");
        const RunResult played =
            runLumisette(std::string("--monkey ") + c.seed + ":40 --record " + record.string());
        ASSERT_EQ(played.exitCode, 0) << played.errors;
        EXPECT_NE(played.errors.find("monkey: "), std::string::npos);
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        fs::remove(record);
        // "# lumisette --monkey N; replay: lumisette --headless OPTIONS --script THIS-FILE"
        const std::string header = text.str().substr(0, text.str().find('\n'));
        const std::string from = "--headless ", to = " --script THIS-FILE";
        const auto start = header.find(from), end = header.find(to);
        ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << header;
        const std::string options = header.substr(start + from.size(), end - start - from.size());
        const RunResult replayed = runLumisette(options, text.str());
        ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
        ASSERT_GT(played.trace.size(), 20u);
        ASSERT_EQ(played.trace.size(), replayed.trace.size());
        for (std::size_t i = 0; i < played.trace.size(); ++i)
            ASSERT_EQ(played.trace[i], replayed.trace[i]) << "event " << i;
        EXPECT_GT(played.trace.back()["t"].get<double>(), 30.0) << "the run went on to its end";
        EXPECT_TRUE(std::any_of(played.trace.begin(), played.trace.end(), [&](const auto& e) {
            return e["kind"] == "scene" && e["name"] == c.reaches;
        }));
    }
}

// A run that cannot do its job says why and fails: before the start (exit 2) when its assets
// or its trace are unusable, after the run (exit 1) when anything was logged at error level.
TEST(HeadlessRun, AssetsOrATraceThatCannotBeUsedStopTheStart) {
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-bad-" + std::to_string(::getpid()));
    fs::create_directories(dir / "empty");
    std::ofstream(dir / "file") << "not a directory";
    const struct {
        std::string arguments;
        const char* mentions;
    } cases[] = {
        {"--assets " + (dir / "missing").string(), "no such directory"},
        {"--assets " + (dir / "empty").string(), "is empty"},
        {"--assets " + (dir / "file").string(), "not a directory"},
        {"--trace " + (dir / "empty").string(), "directory"},
        {"--trace /dev/full", "device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const RunResult run = runLumisette("--seconds 1 " + c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        const auto line = run.errors.find("lumisette: ");
        ASSERT_NE(line, std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(c.mentions, line), std::string::npos) << run.errors;
    }
    fs::remove_all(dir);
}

TEST(HeadlessRun, ARunThatQuitsRightAfterAPhotoHasTheWholeFileWrittenAndTold) {
    const fs::path data =
        fs::temp_directory_path() / ("lumisette-quick-photo-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const RunResult run =
        runLumisette("--start cameraView --data " + data.string(), "9.6 tap 697 234.9\n9.6 quit\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::ifstream in(data / "Image_Save.png", std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    const auto image = engine::decodePng(png);
    ASSERT_TRUE(image.has_value()) << "not a whole PNG";
    EXPECT_EQ(image->width, 768);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    const auto told = std::count_if(run.trace.begin(), run.trace.end(), [](const auto& e) {
        return e["kind"] == "file" &&
               fs::path(e["path"].template get<std::string>()).filename() == "Image_Save.png";
    });
    EXPECT_EQ(told, 1);
    fs::remove_all(data);
}

TEST(HeadlessRun, APhotoThatCannotBeSavedEndsTheRunWithAnError) {
    const fs::path data =
        fs::temp_directory_path() / ("lumisette-photo-" + std::to_string(::getpid()));
    // The photo's place is taken by a directory, which is never replaced.
    fs::create_directories(data / "Image_Save.png");
    const RunResult run =
        runLumisette("--start cameraView --data " + data.string(), "9.6 tap 697 234.9\n11 quit\n");
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find("lumisette: the run logged 1 error"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("cannot save the canvas"), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::is_directory(data / "Image_Save.png"));
    fs::remove_all(data);
}

TEST(HeadlessRun, ATraceCutShortEndsTheRunWithAnError) {
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-short-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A file-size limit of 1-2 KB (by the shell's unit) stands in for a full disk: the settings
    // fit, the trace of 5 s (about 3 KB) does not. Its signal is ignored, so writes just fail.
    // Errors go through a pipe, which the limit does not touch.
    const std::string command = "trap '' XFSZ; ulimit -f 2; { timeout 60 " +
                                std::string(LUMISETTE_EXE) + " --headless --seconds 5 --data " +
                                (dir / "data").string() + " --trace " + (dir / "t.jsonl").string() +
                                " 2>&1 >/dev/null; echo \"exit $?\"; } | tail -c 900 > " +
                                (dir / "err.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::stringstream errors;
    errors << std::ifstream(dir / "err.txt").rdbuf();
    EXPECT_NE(errors.str().find("could not be written whole"), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find("exit 1"), std::string::npos) << errors.str();
    fs::remove_all(dir);
}

TEST(HeadlessRun, TheWindowsOwnScriptLinesAreProblemsWithoutAWindow) {
    const RunResult run = runLumisette("", "0.5 window_key F11\n0.6 window_click 1 2\n1 quit\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("line 1: 'window_key' plays only in a window"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("line 2: 'window_click' plays only in a window"), std::string::npos)
        << run.errors;
}
