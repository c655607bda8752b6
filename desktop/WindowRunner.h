#pragma once

#include <functional>

#include "Options.h"

namespace lumisette {

class Session;

/// Runs the game in a resizable window at the frame interval: the mouse is one finger,
/// Ctrl + drag two fingers about the window centre, Esc or Backspace the back key, focus
/// changes the background and foreground callbacks, F12 a screenshot into the data directory.
/// Returns the process exit code; 3 when no window can be opened.
/// `prepare` runs on the new session before the launch, as for the headless runner.
int runWindow(const Options& options, const std::function<void()>& createApplication,
              const std::function<void(Session&)>& prepare = {});

inline constexpr int kNoWindowExitCode = 3;

}  // namespace lumisette
