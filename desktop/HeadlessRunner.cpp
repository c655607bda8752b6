#include "HeadlessRunner.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Script.h"
#include "ScriptPlayer.h"
#include "Session.h"

namespace lumisette {

bool loadScript(const std::string& path, ParsedScript& out) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "lumisette: cannot read the script %s\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    out = parseScript(text.str());
    if (out.error) {
        std::fprintf(stderr, "lumisette: %s:%d: %s\n", path.c_str(), out.error->line,
                     out.error->message.c_str());
        return false;
    }
    return true;
}

bool loadHostFile(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "lumisette: cannot read the host file %s\n", path.c_str());
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        lines.push_back(line.substr(first));
    }
    return true;
}

std::vector<std::string> playHostLines(Session& session, const std::vector<std::string>& lines) {
    std::vector<std::string> problems;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string name, word;
        words >> name;
        std::vector<std::string> args;
        while (words >> word) args.push_back(word);
        const std::string problem = session.hostCallbackProblem(name, args);
        if (!problem.empty()) problems.push_back("host file: " + problem);
    }
    return problems;
}

int runHeadless(const Options& options, const std::function<void()>& createApplication,
                const std::function<void(Session&)>& prepare) {
    ParsedScript script;
    if (!options.scriptPath.empty() && !loadScript(options.scriptPath, script)) return 2;
    std::vector<std::string> hostLines;
    if (!options.hostFile.empty() && !loadHostFile(options.hostFile, hostLines)) return 2;
    bool wantsScreenshots = false;
    for (const auto& c : script.commands) wantsScreenshots |= c.name == "screenshot";

    SessionOptions sessionOptions;
    sessionOptions.seed = options.seed;
    sessionOptions.framePixels = options.window.value_or(engine::Size{768, 1024});
    sessionOptions.assetDir = options.assetDir;
    sessionOptions.dataDir = options.dataDir;
    sessionOptions.tracePath = options.tracePath;
    sessionOptions.gl = wantsScreenshots || options.draw;
    sessionOptions.frameStatsPath = options.frameStatsPath;
    Session session(sessionOptions, createApplication);
    if (prepare) prepare(session);
    if (!session.launch()) {
        std::fprintf(stderr, "lumisette: the launch failed\n");
        return 1;
    }
    // The host file plays the host's callbacks that arrive at launch, before the first frame.
    const std::vector<std::string> hostProblems = playHostLines(session, hostLines);

    ScriptPlayer player(session, std::move(script.commands));
    // Without --seconds a script runs until it quits; without either, a few seconds.
    const double limit = options.seconds > 0          ? options.seconds
                         : options.scriptPath.empty() ? 5.0
                                                      : 24 * 3600.0;
    while (session.time() + 1e-9 < limit) {
        const bool goOn = player.runDue();
        if (goOn) session.frame();
        player.takeScreenshots();  // of the frame just drawn
        if (!goOn || session.quitRequested()) break;
    }
    for (const auto& problem : hostProblems)
        std::fprintf(stderr, "lumisette: %s\n", problem.c_str());
    for (const auto& problem : player.problems()) {
        std::fprintf(stderr, "lumisette: %s\n", problem.c_str());
    }
    return player.problems().empty() && hostProblems.empty() ? 0 : 1;
}

}  // namespace lumisette
