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
    bool init(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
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
