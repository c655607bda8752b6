#pragma once

#include <functional>

#include "Options.h"

namespace lumisette {

class Session;

/// Runs the game on the virtual clock, one frame per 1/60 s, as fast as the machine allows.
/// `prepare` runs on the new session before the launch (the host is installed there).
/// Returns the process exit code.
int runHeadless(const Options& options, const std::function<void()>& createApplication,
                const std::function<void(Session&)>& prepare = {});

/// Reads and parses a script file; prints the problem and returns false when it is bad.
bool loadScript(const std::string& path, struct ParsedScript& out);

}  // namespace lumisette
