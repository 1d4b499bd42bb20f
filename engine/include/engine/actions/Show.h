#pragma once
// Instant visibility change.

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Shows the target.
class Show : public ActionInstant {
public:
    /// The action.
    static Show* create();
    /// Second construction step (create() calls it).
    bool init() { return true; }
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    Show* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    Show() = default;
};

} // namespace engine
