#pragma once
// Moving a node along a curve given relative to its start.

#include "engine/actions/ActionInterval.h"
#include "engine/actions/BezierConfig.h"

namespace engine {

/// Moves the target along a cubic Bezier whose points are relative to the start position. Incremental like MoveBy.
class BezierBy : public ActionInterval {
public:
    /// A curve of relative points over duration seconds.
    static BezierBy* create(float duration, const BezierConfig& config);
    /// Second construction step (create() calls it).
    bool init(float duration, const BezierConfig& config);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    BezierBy* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    BezierBy() = default;

protected:
    BezierConfig m_config;
    Vec2 m_start;
    Vec2 m_previous;
};

} // namespace engine
