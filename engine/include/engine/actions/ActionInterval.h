#pragma once
// Actions spread over a duration, driven by normalised time.

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

/// An action spread over its duration: each step maps the elapsed time to t in 0..1 and calls update(t).
/// Within 1e-6 s of the end counts as the end, so frame sums that round just short do not cost a frame.
class ActionInterval : public FiniteTimeAction {
public:
    /// How close to the end counts as the end, in seconds.
    static constexpr double kEndTolerance = 1e-6;

    /// True once the end is reached.
    bool isDone() const override { return m_done; }
    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Advances by dt seconds.
    void step(float dt) override;
    /// An independent copy, not yet started.
    ActionInterval* clone() const override = 0;
    /// Seconds elapsed since the start.
    double getElapsed() const { return m_elapsed; }

public:
    /// Allocates only; create() also runs init and autoreleases.
    ActionInterval() = default;

protected:
    /// Sets the duration (negative counts as 0).
    void initWithDuration(float duration);

    double m_elapsed = 0.0;
    bool m_done = false;
};

} // namespace engine
