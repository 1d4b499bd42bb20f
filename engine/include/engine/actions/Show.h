#pragma once
// Instant visibility change.

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Shows the target.
class Show : public ActionInstant {
public:
    /// The action.
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    Show() = default;
};

} // namespace engine
