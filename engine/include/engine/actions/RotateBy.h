#pragma once
// Turning a node by an angle.

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Turns the target by an angle (degrees, clockwise) from its rotation at the start.
class RotateBy : public ActionInterval {
public:
    /// A turn by degrees over duration seconds.
    static RotateBy* create(float duration, float degrees);
    /// Second construction step (create() calls it).
    bool init(float duration, float degrees);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    RotateBy* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    RotateBy() = default;

protected:
    float m_angle = 0.f;
    float m_start = 0.f;
};

} // namespace engine
