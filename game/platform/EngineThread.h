#pragma once

#include <functional>

namespace lumisette {

/// Remembers the calling thread as the engine thread (the init hook runs there).
void markEngineThread();
bool isEngineThread();
/// Runs `task` now on the engine thread; from any other thread queues it for the start of
/// the next frame, so callbacks never race the scenes that read what they write.
void runOnEngine(std::function<void()> task);

}  // namespace lumisette
