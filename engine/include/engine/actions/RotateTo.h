#pragma once
// Turning a node to an angle the short way.

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Turns the target to an angle the shortest way: the start angle is taken modulo 360 and the turn is at most
/// 180 degrees either way (after a full turn by -360, "to -2" is a small lean, not another spin).
class RotateTo : public ActionInterval {
public:
    /// A turn to degrees over duration seconds.
    static RotateTo* create(float duration, float degrees);
    /// Second construction step (create() calls it).
    bool init(float duration, float degrees);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    RotateTo* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    RotateTo() = default;

protected:
    float m_end = 0.f;
    float m_start = 0.f;
    float m_distance = 0.f;
};

} // namespace engine
