#pragma once
// Instant horizontal mirroring of a node's own image.

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Calls setFlippedX(flipped) on the target (sprites mirror their image; plain nodes ignore it).
class FlipX : public ActionInstant {
public:
    /// The action.
    static FlipX* create(bool flipped);
    /// Second construction step (create() calls it).
    bool initWithFlipX(bool flipped);
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    FlipX* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    FlipX() = default;

protected:
    bool m_flipped = false;
};

} // namespace engine
