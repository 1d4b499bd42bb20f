#pragma once
// Moving a node along a curve given in its parent's space.

#include "engine/actions/BezierBy.h"

namespace engine {

/// BezierBy with points in the parent's space, made relative when the move starts.
class BezierTo : public BezierBy {
public:
    /// A curve of parent-space points over duration seconds.
    static BezierTo* create(float duration, const BezierConfig& config);
    /// Second construction step (create() calls it).
    bool init(float duration, const BezierConfig& config);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// An independent copy, not yet started.
    BezierTo* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    BezierTo() = default;

protected:
    BezierConfig m_absolute;
};

} // namespace engine
