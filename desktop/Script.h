#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumisette {

/// One timed line of a play script: `<t> <command> [args]`, t in game seconds since launch,
/// coordinates in design points.
struct ScriptCommand {
    double time = 0;
    std::string name;                ///< tap, down, move, up, drag, back, background, …
    std::vector<double> numbers;     ///< numeric arguments
    std::vector<std::string> words;  ///< host callback name and arguments; screenshot file
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

/// Parses a whole script; the first malformed line is reported with its number.
struct ParsedScript {
    std::vector<ScriptCommand> commands;  ///< sorted by time, stable
    std::optional<ScriptError> error;
};
ParsedScript parseScript(const std::string& text);

/// `text` without a leading UTF-8 byte-order mark (editors on some systems write one).
std::string_view withoutByteOrderMark(std::string_view text);

/// The same command as one script line (the recorder writes these).
std::string formatScriptLine(const ScriptCommand& command);

}  // namespace lumisette
