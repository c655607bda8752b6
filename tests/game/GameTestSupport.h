#pragma once

#include <memory>

#include "Harness.h"
#include "RecordingHost.h"

namespace lumisette::test {

/// The recording host the game talks to in every game test.
RecordingHost& testHost();

/// Puts every global the launch and the bridge write back to its initial value, so each
/// test starts as a fresh process would (the globals outlive a harness).
void resetGameGlobals();

/// A harness with fresh globals and host, host callbacks delivered by name; not launched
/// unless asked, so that a test can prepare settings and assets first.
std::unique_ptr<Harness> makeGameHarness(HarnessOptions options = {.launch = false});

}  // namespace lumisette::test
