#pragma once
// The app delegate: the game's start-up and background/foreground hooks.

namespace engine {

/// The base of the game's app delegate. Exactly one exists per process; its constructor makes it the instance.
class Application {
public:
    /// Makes this delegate the instance.
    Application();
    /// Clears the instance.
    virtual ~Application();
    /// Not copyable.
    Application(const Application&) = delete;
    /// Not copyable.
    Application& operator=(const Application&) = delete;

    /// The app delegate, or null before one is constructed.
    static Application* getInstance();

    /// Asks for surface attributes (GLView::setGLContextAttrs); called before the view is created.
    virtual void initGLContextAttrs() {}
    /// Sets up the director and runs the first scene; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background.
    virtual void applicationDidEnterBackground() {}
    /// The app came back to the foreground.
    virtual void applicationWillEnterForeground() {}

private:
    static Application* s_instance;
};

} // namespace engine
