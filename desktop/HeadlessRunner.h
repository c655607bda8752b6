#pragma once

#include <functional>

#include "Options.h"

namespace lumisette {

/// Runs the game on the virtual clock, one frame per 1/60 s, as fast as the machine allows.
/// Returns the process exit code.
int runHeadless(const Options& options, const std::function<void()>& createApplication);

/// Reads and parses a script file; prints the problem and returns false when it is bad.
bool loadScript(const std::string& path, struct ParsedScript& out);

}  // namespace lumisette
