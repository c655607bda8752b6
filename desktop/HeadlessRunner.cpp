/*
 * Runs a game session from launch to exit status without a window, fed by a script, a file of host
 * callbacks, a random monkey or nothing. Inputs are loaded first, so a bad file ends the run
 * before a session exists. The loop then advances game time frame by frame, playing due commands
 * before each frame and checking damage and taking screenshots after it. Problems from every
 * source are gathered, printed to stderr at the end and folded into the exit status.
 */
#include "HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "DamageCheck.h"
#include "Monkey.h"
#include "Script.h"
#include "ScriptPlayer.h"
#include "Session.h"
#include "io/AtomicFile.h"
#include "io/FileUtils.h"
#include "io/PngCodec.h"
#include "render/Renderer.h"
#include "scene/Director.h"

namespace lumisette {

// Reports a parse error as path:line: message. On that failure the output already holds the partly
// parsed script, so callers must go by the result.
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

// Appends each meaningful line with its leading blanks removed; empty lines and those starting
// with # are skipped. Lines are not checked here: playHostLines finds the bad ones once a session
// exists.
bool loadHostFile(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "lumisette: cannot read the host file %s\n", path.c_str());
        return false;
    }
    bool atStart = true;
    // Clearing the flag in the loop's step makes it happen after a continue too, so a byte order
    // mark is looked for on the very first line alone, even if that line is a comment.
    for (std::string line; std::getline(in, line); atStart = false) {
        if (atStart) line = std::string(withoutByteOrderMark(line));
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        lines.push_back(line.substr(first));
    }
    return true;
}

// Splits each line at whitespace into a callback name and its arguments. A rejected line is noted
// and the rest still play, so one run reports all the bad lines.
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

namespace {

// The monkey's lines as a script that replays the run to its end: it plays on past the
// game's exit prompt as the monkey did, holds the lines the run played (those due in its
// last frame or before), and quits between that frame and the next, before anything due then.
bool writeMonkeyRecord(const std::string& path, std::uint32_t monkeySeed, std::uint32_t gameSeed,
                       const std::string& start, std::vector<ScriptCommand> played,
                       double lastFrame, double end) {
    // Commands with the same time keep the order in which they were played, which a plain sort
    // would not promise.
    std::stable_sort(
        played.begin(), played.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    std::string text = "# lumisette --monkey " + std::to_string(monkeySeed) +
                       "; replay: lumisette --headless --seed " + std::to_string(gameSeed) +
                       (start.empty() ? "" : " --start " + start) + " --script THIS-FILE\n" +
                       formatScriptLine({0, "keep_playing", {}, {}, 0}) + "\n";
    for (const ScriptCommand& c : played) {
        // The tolerance keeps a command due exactly at the last frame from being lost to rounding.
        if (c.time <= lastFrame + ScriptPlayer::kEpsilon) text += formatScriptLine(c) + "\n";
    }
    // Halfway between the two frames: with the last at 10.000 s and the end at 10.016 s, the quit
    // is due at 10.008 s, too late for the one and in time for the other.
    text += formatScriptLine({(lastFrame + end) / 2, "quit", {}, {}, 0}) + "\n";
    // The runner's own output, as the trace is: not one of the game's files in the trace.
    return engine::writeFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace

namespace {

SessionOptions headlessSessionOptions(const Options& options, const ParsedScript& script) {
    bool wantsScreenshots = false;
    for (const auto& c : script.commands) wantsScreenshots |= c.name == "screenshot";
    SessionOptions sessionOptions;
    sessionOptions.seed = options.seed;
    sessionOptions.framePixels = options.window.value_or(engine::Size{768, 1024});
    sessionOptions.assetDir = options.assetDir;
    sessionOptions.dataDir = options.dataDir;
    sessionOptions.tracePath = options.tracePath;
    // Screenshots and damage checks need real pixels, so either turns drawing on even when it was
    // not asked for.
    sessionOptions.gl =
        wantsScreenshots || options.draw || options.checkDamage != Options::DamageCheck::None;
    sessionOptions.drawDamageOnly = !options.fullFrames;
    sessionOptions.showDamage = options.showDamage;
    sessionOptions.frameStatsPath = options.frameStatsPath;
    return sessionOptions;
}

// The monkey's summary line, then its failures and a record that could not be written.
std::vector<std::string> finishMonkey(const Options& options, const Monkey& monkey,
                                      double lastFrame, double now) {
    // Expects monkeySeed to be set, as it is dereferenced for the record; runHeadless calls this
    // just when a monkey exists, which means the same.
    std::fprintf(stderr, "lumisette: %s\n", monkey.summary().c_str());
    std::vector<std::string> problems = monkey.failures();
    if (!options.recordPath.empty() &&
        !writeMonkeyRecord(options.recordPath, *options.monkeySeed, options.seed,
                           options.startScene, monkey.played(), lastFrame, now)) {
        problems.push_back("cannot write the record " + options.recordPath);
    }
    return problems;
}

}  // namespace

// Returns 2 when an input or the trace file can't be opened or parsed, 1 when the launch fails or
// anything reported a problem, and 0 otherwise.
int runHeadless(const Options& options, const std::function<void()>& createApplication,
                const std::function<void(Session&)>& prepare) {
    ParsedScript script;
    if (!options.scriptPath.empty() && !loadScript(options.scriptPath, script)) return 2;
    std::vector<std::string> hostLines;
    if (!options.hostFile.empty() && !loadHostFile(options.hostFile, hostLines)) return 2;
    // Declared before the player and the monkey, which are built on it, so that it is destroyed
    // after them.
    Session session(headlessSessionOptions(options, script), createApplication);
    if (!session.traceOpenProblem().empty()) {
        std::fprintf(stderr, "lumisette: --trace %s: %s\n", options.tracePath.c_str(),
                     session.traceOpenProblem().c_str());
        return 2;
    }
    if (prepare) prepare(session);
    if (!session.launch()) {
        std::fprintf(stderr, "lumisette: the launch failed\n");
        return 1;
    }
    // The host file plays the host's callbacks that arrive at launch, before the first frame.
    const std::vector<std::string> hostProblems = playHostLines(session, hostLines);

    // Takes the commands out of the script, so this must follow headlessSessionOptions, which
    // searches them for screenshots.
    ScriptPlayer player(session, std::move(script.commands));
    std::unique_ptr<Monkey> monkey;
    if (options.monkeySeed) monkey = std::make_unique<Monkey>(session, player, *options.monkeySeed);
    // Without --seconds a script runs until it quits; without either, a few seconds.
    const double limit = options.seconds > 0          ? options.seconds
                         : monkey                     ? options.monkeySeconds
                         : options.scriptPath.empty() ? 5.0
                                                      : 24 * 3600.0;
    double lastFrame = 0;
    DamageCheck damageCheck(options.checkDamage);
    engine::Renderer& renderer = engine::Director::shared().renderer();
    // The small margin absorbs rounding in the summed frame times: a clock at 4.9999999999 s
    // counts as having reached a limit of 5 s, so no extra frame is run.
    while (session.time() + 1e-9 < limit) {
        if (monkey) monkey->beforeFrame();
        // Taken before the frame advances the clock, so it is the time at which the last frame's
        // commands were due, the cutoff for the monkey's record.
        lastFrame = session.time();
        const bool goOn = player.runDue();
        damageCheck.beforeFrame(renderer, player.screenshotsDue());
        // When runDue ends the run no further frame is drawn, but the pass still reaches
        // takeScreenshots before the loop is left.
        if (goOn) session.frame();
        // A mismatch leaves at once, skipping this frame's screenshots, but the pending writes and
        // reports after the loop still happen.
        if (goOn && !damageCheck.afterFrame(renderer, session.time())) break;
        if (monkey) monkey->afterFrame();
        player.takeScreenshots();  // of the frame just drawn
        // The monkey says no to the exit prompt and plays on.
        if (!goOn || (session.quitRequested() && !monkey && !player.keepsPlaying())) break;
    }
    // A photo taken in the last frame is read back, written whole and told before quitting.
    engine::Director::shared().runQueuedTasks();
    // Follows the queued tasks, so that writes started by those tasks are waited for as well.
    engine::Director::shared().fileUtils().finishPendingWrites();
    const std::vector<std::string> monkeyProblems =
        monkey ? finishMonkey(options, *monkey, lastFrame, session.time())
               : std::vector<std::string>{};
    for (const auto& problem : monkeyProblems)
        std::fprintf(stderr, "lumisette: %s\n", problem.c_str());
    for (const auto& problem : hostProblems)
        std::fprintf(stderr, "lumisette: %s\n", problem.c_str());
    if (damageCheck.active())
        std::fprintf(stderr, "lumisette: %s\n", damageCheck.summary().c_str());
    for (const auto& problem : damageCheck.problems())
        std::fprintf(stderr, "lumisette: %s\n", problem.c_str());
    for (const auto& problem : player.problems()) {
        std::fprintf(stderr, "lumisette: %s\n", problem.c_str());
    }
    const std::vector<std::string> runProblems = session.runProblems();
    for (const auto& problem : runProblems)
        std::fprintf(stderr, "lumisette: %s\n", problem.c_str());
    // One problem from any of the five sources is enough for status 1, so a calling script can
    // rely on the status without reading stderr.
    return player.problems().empty() && hostProblems.empty() && monkeyProblems.empty() &&
                   runProblems.empty() && damageCheck.problems().empty()
               ? 0
               : 1;
}

}  // namespace lumisette
