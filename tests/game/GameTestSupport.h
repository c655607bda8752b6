#pragma once

#include <memory>
#include <set>
#include <string>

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

/// As on a device that lacks the `hidden` pictures: the assets are looked up in a directory of
/// links to all the others (in the harness's data directory); the texture cache is emptied.
void hideAssets(const Harness& harness, const std::set<std::string>& hidden);

}  // namespace lumisette::test
