#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Options.h"

namespace lumisette {

class Session;

/// Runs the game on the virtual clock, one frame per 1/60 s, as fast as the machine allows.
/// `prepare` runs on the new session before the launch (the host is installed there).
/// Returns the process exit code.
int runHeadless(const Options& options, const std::function<void()>& createApplication,
                const std::function<void(Session&)>& prepare = {});

/// Reads the host file: one host callback per line, as the script's `host` command without
/// its time; blank lines and `#` comments are skipped.
bool loadHostFile(const std::string& path, std::vector<std::string>& lines);
/// Delivers the host file's callbacks; returns a problem per line no callback knew.
std::vector<std::string> playHostLines(Session& session, const std::vector<std::string>& lines);

/// Reads and parses a script file; prints the problem and returns false when it is bad.
bool loadScript(const std::string& path, struct ParsedScript& out);

}  // namespace lumisette
