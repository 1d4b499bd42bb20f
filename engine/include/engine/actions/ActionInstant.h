#pragma once
// Actions that happen at once.

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

/// An action of duration 0: its effect happens in update(), when a sequence reaches it or at its first step.
class ActionInstant : public FiniteTimeAction {
public:
    /// True once the end is reached.
    bool isDone() const override { return m_done; }
    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Advances by dt seconds.
    void step(float dt) override;
    /// An independent copy, not yet started.
    ActionInstant* clone() const override = 0;

public:
    /// Allocates only; create() also runs init and autoreleases.
    ActionInstant() = default;

protected:
    bool m_done = false;
};

} // namespace engine
