#pragma once
// An action a fixed number of times.

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Runs an action `times` rounds; each round restarts it from the target's current state, carrying leftover time.
class Repeat : public ActionInterval {
public:
    /// action, times rounds.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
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
