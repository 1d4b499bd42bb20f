#pragma once
// Hopping a node to a point.

#include "engine/actions/JumpBy.h"

namespace engine {

/// JumpBy with the delta computed when the jump starts.
class JumpTo : public JumpBy {
public:
    /// jumps hops of height over duration seconds, ending at position.
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    /// Second construction step (create() calls it).
    bool init(float duration, const Vec2& position, float height, int jumps);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// An independent copy, not yet started.
    JumpTo* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    JumpTo() = default;

protected:
    Vec2 m_end;
};

} // namespace engine
