#pragma once
// Moving a node to a point.

#include "engine/actions/MoveBy.h"

namespace engine {

/// Moves the target to a point: the delta is fixed when the move starts, then it moves incrementally like MoveBy.
class MoveTo : public MoveBy {
public:
    /// A move to position over duration seconds.
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    MoveTo() = default;

protected:

    Vec2 m_end;
};

} // namespace engine
