#pragma once
// Scaling a node to a size.

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Scales the target from its scales at the start to the given ones.
class ScaleTo : public ActionInterval {
public:
    /// To scale s on both axes over duration seconds.
    static ScaleTo* create(float duration, float scale);
    /// To scales (sx, sy) over duration seconds.
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    /// Second construction step (create() calls it).
    bool init(float duration, float scaleX, float scaleY);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    ScaleTo* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    ScaleTo() = default;

protected:
    float m_endX = 1.f, m_endY = 1.f;
    float m_startX = 1.f, m_startY = 1.f;
};

} // namespace engine
