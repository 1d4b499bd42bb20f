#pragma once
// Actions that happen at once.

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

/// An action of duration 0: its effect happens in update(), when a sequence reaches it or at its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;

public:
    /// Allocates only; create() also runs init and autoreleases.
    ActionInstant() = default;

protected:
    bool m_done = false;
};

} // namespace engine
