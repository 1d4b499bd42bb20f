#pragma once
// Moving a node by a distance.

#include "engine/Geometry.h"
#include "engine/actions/ActionInterval.h"

namespace engine {

/// Moves the target by a delta over the duration. Incremental: each step adds the change since the previous
/// step to the current position, so moves made meanwhile by code or other actions persist.
class MoveBy : public ActionInterval {
public:
    /// A move by delta over duration seconds (0 moves at the first step).
    static MoveBy* create(float duration, const Vec2& delta);
    /// Second construction step (create() calls it).
    bool init(float duration, const Vec2& delta);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    MoveBy* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    MoveBy() = default;

protected:
    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_previous;
};

} // namespace engine
