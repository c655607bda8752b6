#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/Size.h"

namespace lumisette {

/// Command line of the `lumisette` executable.
struct Options {
    bool headless = false;
    std::uint32_t seed = 1;
    double seconds = 0;  ///< 0: run until the script quits (headless) or the window closes
    std::string scriptPath;
    std::string tracePath;
    std::string recordPath;
    std::string hostFile;
    std::string assetDir;
    std::string dataDir;
    std::string albumDir;    ///< the album's folder; empty: the desktop's pictures folder or data
    std::string lookPath;    ///< a photo whose look the character takes at launch
    std::string startScene;  ///< class name of the scene that replaces the first one
    std::string frameStatsPath;
    std::string language;     ///< a language code (`--language fr`); empty: the settings decide
    bool fullFrames = false;  ///< draw every frame whole, not only what changed
    bool showDamage = false;  ///< tint what each frame redrew
    /// Headless GL: compare frames drawn only where they changed with them drawn whole.
    enum class DamageCheck { None, Frames, Screenshots };
    DamageCheck checkDamage = DamageCheck::None;
    bool draw = false;  ///< headless: draw with GL even when no screenshot is asked for
    std::optional<engine::Size> window;  ///< frame size in pixels
    std::optional<bool> parentGate;      ///< the parental gate's answer; unset: ask (window) or no
    bool fullscreen = false;             ///< the window starts fullscreen
    bool verbose = false;                ///< debug and info lines on stderr too
    bool showHelp = false;
    bool showVersion = false;
    std::optional<std::uint32_t> monkeySeed;  ///< --monkey SEED[:SECONDS], headless only
    double monkeySeconds = 60;
};

/// One command-line option: the parser and `--help` both read the table of these.
struct OptionRow {
    std::string_view name;      ///< "--seed"
    std::string_view argument;  ///< what follows it, for the help ("N"); empty: a switch
    std::string_view help;      ///< one line saying what it does
    std::string_view needs;     ///< what a bad value is told it should be
    /// Stores `value` (empty for a switch); false when the value is not one it takes.
    bool (*apply)(Options& options, std::string_view value);
};

/// Every option the runner takes, in the order `--help` lists them.
std::span<const OptionRow> optionTable();

struct ParsedOptions {
    Options options;
    std::string error;  ///< non-empty when the command line is wrong
};

ParsedOptions parseOptions(int argc, const char* const* argv);
/// The usage line and one line per option of `optionTable()`.
std::string usageText();

}  // namespace lumisette
