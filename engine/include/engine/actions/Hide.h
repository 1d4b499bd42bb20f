#pragma once
// Instant visibility change.

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Hides the target.
class Hide : public ActionInstant {
public:
    /// The action.
    static Hide* create();
    /// Second construction step (create() calls it).
    bool init() { return true; }
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    Hide* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    Hide() = default;
};

} // namespace engine
