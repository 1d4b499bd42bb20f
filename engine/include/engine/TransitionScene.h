#pragma once
// A scene that hands over from one scene to another over time.

#include "engine/Scene.h"

namespace engine {

/// The running scene while one scene hands over to another. The director installs it (the incoming scene enters
/// at once and runs hidden), steps it each frame, and when it is done lets the outgoing scene exit and then calls
/// the incoming scene's onEnterTransitionDidFinish. It has no children of its own, so tag lookups on it fail.
class TransitionScene : public Scene {
public:
    /// Releases what it holds.
    ~TransitionScene() override;

    /// The scene coming in.
    Scene* getInScene() const { return m_inScene; }
    /// The scene going out (null when there was none).
    Scene* getOutScene() const { return m_outScene; }
    /// The duration in seconds.
    float getDuration() const { return m_duration; }
    /// Seconds since the transition was installed.
    double getElapsed() const { return m_elapsed; }

    /// Sets the outgoing scene (retained); the director calls it when installing the transition.
    void setOutScene(Scene* scene);
    /// Advances by dt; true once the transition is over.
    bool advance(float dt);
    /// Drops the scenes (the director calls it once they have exited).
    void releaseScenes();

public:
    /// Allocates only; create() also runs init and autoreleases.
    TransitionScene() = default;

protected:
    /// Second construction step: the duration and the incoming scene (retained).
    bool initWithDuration(float duration, Scene* scene);

    Scene* m_inScene = nullptr;
    Scene* m_outScene = nullptr;
    float m_duration = 0.f;
    double m_elapsed = 0.0;
};

} // namespace engine
