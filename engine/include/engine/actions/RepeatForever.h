#pragma once
// An action round after round until stopped.

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Runs an action again and again, restarting it from the target's current state each round and carrying
/// leftover time; never done. An inner action of duration 0 runs once per step.
class RepeatForever : public ActionInterval {
public:
    /// action, forever.
    static RepeatForever* create(ActionInterval* action);
    /// Second construction step (create() calls it).
    bool init(ActionInterval* action);
    /// Releases what it holds.
    ~RepeatForever() override;

    /// Never done: it runs until stopped.
    bool isDone() const override { return false; }
    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Stops the running parts.
    void stop() override;
    /// Advances by dt seconds.
    void step(float dt) override;
    /// An independent copy, not yet started.
    RepeatForever* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    RepeatForever() = default;

protected:
    ActionInterval* m_inner = nullptr;
    double m_roundElapsed = 0.0;
};

} // namespace engine
