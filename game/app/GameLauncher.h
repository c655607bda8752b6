#pragma once

#include "scene/Application.h"

// The application object the engine drives: launch, background, foreground and the
// drawing-surface attributes. No members of its own; the init hook makes the one instance.
class GameLauncher : public engine::Application {
public:
    GameLauncher() = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

/// The host's native-library initialisation hook: makes a new GameLauncher and destroys
/// the one before it, if any, once the new one is in place.
extern "C" void lumisette_native_init();
