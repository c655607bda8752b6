#pragma once

namespace engine {

/// Drawing-surface attributes the game asks for before the surface exists.
struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
    int multisamplingCount = 0;
};

/// The game's application object: the platform calls these four callbacks. Constructing one
/// makes it the instance; destroying it clears the instance if it still is.
class Application {
public:
    static Application* instance();
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs glContextAttrs();

    virtual ~Application();
    virtual void initGLContextAttrs() {}
    /// Returns whether the launch succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

protected:
    Application();
};

}  // namespace engine
