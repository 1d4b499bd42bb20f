#pragma once
// An action a fixed number of times.

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Runs an action `times` rounds; each round restarts it from the target's current state, carrying leftover time.
class Repeat : public ActionInterval {
public:
    /// action, times rounds.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    /// Second construction step (create() calls it).
    bool init(FiniteTimeAction* action, unsigned times);
    /// Releases what it holds.
    ~Repeat() override;

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Stops the running parts.
    void stop() override;
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    Repeat* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    Repeat() = default;

protected:
    FiniteTimeAction* m_inner = nullptr;
    unsigned m_times = 0;
    unsigned m_round = 0;
    bool m_innerStarted = false;
};

} // namespace engine
