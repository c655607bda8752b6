#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
    std::string lookPath;    ///< a photo whose look the character takes at launch
    std::string startScene;  ///< class name of the scene that replaces the first one
    std::string frameStatsPath;
    bool draw = false;  ///< headless: draw with GL even when no screenshot is asked for
    std::optional<engine::Size> window;  ///< frame size in pixels
    std::optional<bool> parentGate;      ///< the parental gate's answer; unset: ask (window) or no
    bool showHelp = false;
    std::optional<std::uint32_t> monkeySeed;  ///< --monkey SEED[:SECONDS], headless only
    double monkeySeconds = 60;
};

struct ParsedOptions {
    Options options;
    std::string error;  ///< non-empty when the command line is wrong
};

ParsedOptions parseOptions(int argc, const char* const* argv);
const char* usageText();

}  // namespace lumisette
