#pragma once
// A node taking itself off stage at the end of a sequence.

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Removes the target from its parent (with clean-up by default, which stops this very action).
class RemoveSelf : public ActionInstant {
public:
    /// The action.
    static RemoveSelf* create(bool cleanup = true);
    /// Second construction step (create() calls it).
    bool init(bool cleanup);
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    RemoveSelf* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    RemoveSelf() = default;

protected:
    bool m_cleanup = true;
};

} // namespace engine
