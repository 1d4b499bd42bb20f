#pragma once
// Instant visibility change.

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Hides the target.
class Hide : public ActionInstant {
public:
    /// The action.
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    Hide() = default;
};

} // namespace engine
