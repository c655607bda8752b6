#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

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
    std::string command = std::string(LUMISETTE_EXE) + " --headless --data " +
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
