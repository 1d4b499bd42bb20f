#pragma once
// A small scene that shows the engine working end to end: a colour layer, a sprite turning, a Korean label.

#include "engine/Application.h"

namespace engine {
class Scene;
}

namespace demo {

/// The demo's scene: a dark layer, a turning and bobbing disc sprite, a wrapped Korean caption, a progress bar.
engine::Scene* createDemoScene();

/// An app delegate that runs the demo scene in a 720 x 1280 show-all view named "Morvanlit".
class DemoApp : public engine::Application {
public:
    /// Ends the run after that many seconds of play (0: runs until the window is closed).
    explicit DemoApp(double endAfterSeconds = 0) : m_endAfter(endAfterSeconds) {}

    /// Sets up the director and runs the demo scene.
    bool applicationDidFinishLaunching() override;

private:
    double m_endAfter;
};

} // namespace demo
