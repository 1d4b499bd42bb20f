#pragma once
// Moving a node to a point.

#include "engine/actions/MoveBy.h"

namespace engine {

/// Moves the target to a point: the delta is fixed when the move starts, then it moves incrementally like MoveBy.
class MoveTo : public MoveBy {
public:
    /// A move to position over duration seconds.
    static MoveTo* create(float duration, const Vec2& position);
    /// Second construction step (create() calls it).
    bool init(float duration, const Vec2& position);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// An independent copy, not yet started.
    MoveTo* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    MoveTo() = default;

protected:
    Vec2 m_end;
};

} // namespace engine
