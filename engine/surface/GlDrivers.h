#pragma once

namespace engine {

/// Keeps every library loaded so far (Mesa's driver, its LLVM, libglvnd's vendor libraries)
/// mapped until the process ends. libglvnd unloads them at exit, before the leak checker runs,
/// and leaks of their own would then show as "<unknown module>", which no suppression can
/// name. The surfaces call it once their GL context exists; calling it again is harmless.
void keepGlDriversLoaded();

}  // namespace engine
