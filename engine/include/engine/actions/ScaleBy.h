#pragma once
// Scaling a node by a factor.

#include "engine/actions/ScaleTo.h"

namespace engine {

/// Multiplies the target's scales at the start by the given factors.
class ScaleBy : public ScaleTo {
public:
    /// By factor s on both axes over duration seconds.
    static ScaleBy* create(float duration, float scale);
    /// By factors (sx, sy) over duration seconds.
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// An independent copy, not yet started.
    ScaleBy* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    ScaleBy() = default;

protected:
    float m_byX = 1.f, m_byY = 1.f;
};

} // namespace engine
