#pragma once
// Instant horizontal mirroring of a node's own image.

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Calls setFlippedX(flipped) on the target (sprites mirror their image; plain nodes ignore it).
class FlipX : public ActionInstant {
public:
    /// The action.
    static FlipX* create(bool flipped);
    bool initWithFlipX(bool flipped);
    void update(float t) override;
    FlipX* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    FlipX() = default;

protected:
    bool m_flipped = false;
};

} // namespace engine
