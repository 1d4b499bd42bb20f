#pragma once
// Hopping a node by a distance.

#include "engine/Geometry.h"
#include "engine/actions/ActionInterval.h"

namespace engine {

/// Moves the target by a delta in `jumps` hops of the given height: at time t, x = dx t and
/// y = dy t + 4 h f (1 - f) with f the fraction of t x jumps. Incremental like MoveBy.
class JumpBy : public ActionInterval {
public:
    /// jumps hops of height over duration seconds, ending delta away.
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    /// Second construction step (create() calls it).
    bool init(float duration, const Vec2& delta, float height, int jumps);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    JumpBy* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    JumpBy() = default;

protected:
    Vec2 m_delta;
    float m_height = 0.f;
    int m_jumps = 1;
    Vec2 m_start;
    Vec2 m_previous;
};

} // namespace engine
