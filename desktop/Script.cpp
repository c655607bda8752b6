/*
 * Turns the text of a play script into timed commands and writes a command back as one line.
 * parseScript cuts each line into words; readCommand finds the command in kShapes, has
 * readArguments fill in its arguments and then lets checkRanges judge the values. These helpers
 * hand a problem back as text, empty meaning the line is good. The first problem ends the parse,
 * so a caller gets either a whole script sorted by time or an error and no commands.
 */
#include "Script.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <sstream>

#include "base/NumberText.h"

namespace lumisette {
namespace {

struct Shape {
    const char* name;
    int numbers;      // numeric arguments after the command
    bool wordsAfter;  // free words follow (host callbacks, file names)
};

// Rows with wordsAfter have 0 numbers, as readArguments skips the count check for them. A new
// command needs a row here and a branch in ScriptPlayer::run.
constexpr Shape kShapes[] = {
    {"tap", 2, false},
    {"down", 3, false},
    {"move", 3, false},
    {"up", 3, false},
    {"drag", 5, false},
    {"back", 0, false},
    {"background", 0, false},
    {"foreground", 0, false},
    {"host", 0, true},
    {"screenshot", 0, true},
    {"quit", 0, false},
    {"keep_playing", 0, false},
    // The window's own input and pixels, through its event queue and letterbox.
    {"window_key", 0, true},
    {"window_click", 2, false},
    {"window_screenshot", 0, true},
};

// Infinity and NaN are refused here because NaN would slip through later tests such as `*time <
// 0`, which is false for it.
std::optional<double> number(const std::string& word) {
    double value = 0;
    if (!engine::parseWhole(word, value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Far beyond any window, well inside float range.
constexpr double kMaxCoordinate = 1e6;
// Drags step as they fall due, so length costs nothing; past 30 years it is a typing slip.
constexpr double kMaxDragSeconds = 1e9;

bool isCoordinate(double value) {
    return std::fabs(value) <= kMaxCoordinate;
}

}  // namespace

// With the mark left on, the first word of the script would not read as a time. The result is a
// view into `text` and lives no longer than it.
std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
    return text;
}

namespace {

// The words' numbers and file names into `command`; the problem, or empty when the line is good.
std::string readArguments(const std::vector<std::string>& words, const Shape& shape,
                          ScriptCommand& command) {
    // The time and the name come first, so "0.5 tap 100 200" has 4 words and 2 arguments.
    // parseScript refuses lines under two words; with fewer, this unsigned subtraction would wrap
    // round.
    const std::size_t given = words.size() - 2;
    if (!shape.wordsAfter && given != std::size_t(shape.numbers)) {
        return "'" + command.name + "' takes " + std::to_string(shape.numbers) + " numbers, got " +
               std::to_string(given);
    }
    for (int i = 0; i < shape.numbers; ++i) {
        const auto value = number(words[2 + i]);
        if (!value) return "'" + words[2 + i] + "' is not a number";
        command.numbers.push_back(*value);
    }
    if (shape.wordsAfter) {
        command.words.assign(words.begin() + 2, words.end());
        if (command.words.empty()) {
            return "'" + command.name + "' needs " +
                   (command.name == "host"         ? "a callback name"
                    : command.name == "window_key" ? "a key name"
                                                   : "a file name");
        }
    }
    return {};
}

// The fingers, the drag's duration and the coordinates in range; the problem, or empty.
std::string checkRanges(const std::vector<std::string>& words, const ScriptCommand& command) {
    const bool touch = command.name == "down" || command.name == "move" || command.name == "up";
    // The player casts the finger to int, so the range has to be settled here: 1.5 differs from
    // its floor 1 and is refused, as is -1.
    if (touch && (command.numbers[0] < 0 || command.numbers[0] > INT_MAX ||
                  command.numbers[0] != std::floor(command.numbers[0]))) {
        return "finger must be a whole number from 0 to " + std::to_string(INT_MAX);
    }
    if (command.name == "drag" &&
        (command.numbers[4] <= 0 || command.numbers[4] > kMaxDragSeconds)) {
        return "drag needs a positive duration of at most 1e9 s";
    }
    // Every other number of these commands is a coordinate in design points.
    for (std::size_t i = touch ? 1 : 0; i < command.numbers.size(); ++i) {
        if (command.name == "drag" && i == 4) break;
        if (!isCoordinate(command.numbers[i])) {
            return "coordinate '" + words[2 + i] + "' is outside ±1000000 points";
        }
    }
    return {};
}

// One line's words (at least two) into `command`; the problem, or empty.
std::string readCommand(const std::vector<std::string>& words, ScriptCommand& command) {
    const auto time = number(words[0]);
    if (!time || *time < 0) return "'" + words[0] + "' is not a time in seconds";
    command.time = *time;
    command.name = words[1];
    const auto shape = std::find_if(std::begin(kShapes), std::end(kShapes),
                                    [&](const Shape& s) { return command.name == s.name; });
    // An unknown name has to stop here, since ScriptPlayer::run passes over a name it has no
    // branch for.
    if (shape == std::end(kShapes)) return "unknown command '" + command.name + "'";
    if (std::string problem = readArguments(words, *shape, command); !problem.empty())
        return problem;
    // Runs after readArguments because it indexes numbers[0] and numbers[4], which exist only once
    // the count has been checked.
    return checkRanges(words, command);
}

}  // namespace

ParsedScript parseScript(const std::string& text) {
    ParsedScript result;
    std::istringstream lines{std::string(withoutByteOrderMark(text))};
    std::string line;
    int lineNumber = 0;
    // Clears the commands already read, so that half a script cannot be played by mistake.
    auto fail = [&](std::string message) {
        result.error = ScriptError{lineNumber, std::move(message)};
        result.commands.clear();
        return result;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        // A '#' starts a comment wherever it stands, so file names and host arguments cannot
        // contain one. A line left empty by this is skipped but still counted.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;
        if (words.size() < 2) return fail("expected '<time> <command> [args]'");

        ScriptCommand command;
        command.line = lineNumber;
        if (std::string problem = readCommand(words, command); !problem.empty())
            return fail(std::move(problem));
        result.commands.push_back(std::move(command));
    }
    // Stability matters for lines of the same time: a "down" and an "up" both at 2.0 keep the
    // order they have in the file.
    std::stable_sort(result.commands.begin(), result.commands.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return result;
}

std::string formatScriptLine(const ScriptCommand& command) {
    std::ostringstream out;
    out.precision(6);
    out << std::fixed << command.time << ' ' << command.name;
    // Leaves fixed notation for the arguments: 12.5 is written as 12.5, not 12.500000. Seven
    // digits let the largest coordinate come out as 1000000; six would give 1e+06.
    out.unsetf(std::ios::floatfield);
    out.precision(7);
    for (double n : command.numbers) out << ' ' << n;
    for (const auto& w : command.words) out << ' ' << w;
    return out.str();
}

}  // namespace lumisette
