#pragma once

namespace lumisette {

/// Creates a small stand-in application (one scene with a moving sprite and a tap sound)
/// for running the platform before the game itself is linked in.
void createSmokeApplication();

}  // namespace lumisette
