#pragma once
// Hopping a node to a point.

#include "engine/actions/JumpBy.h"

namespace engine {

/// JumpBy with the delta computed when the jump starts.
class JumpTo : public JumpBy {
public:
    /// jumps hops of height over duration seconds, ending at position.
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    JumpTo() = default;

protected:

    Vec2 m_end;
};

} // namespace engine
