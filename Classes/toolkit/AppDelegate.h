#pragma once
// The application delegate: sets the screen up once the app has launched and runs the first scene.

#include "engine/Application.h"

/// The game's one application delegate.
class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    /// Asks for 8-bit colour channels, a 24-bit depth and an 8-bit stencil buffer, without multisampling.
    void initGLContextAttrs() override;
    /// The window, 60 frames per second, the 720 x 1280 design area shown whole, then the intro.
    bool applicationDidFinishLaunching() override;
    /// Stops the animation; the music plays on.
    void applicationDidEnterBackground() override;
    /// Starts the animation again.
    void applicationWillEnterForeground() override;
};
