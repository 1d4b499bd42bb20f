#pragma once
// Waiting inside a sequence.

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Does nothing for its duration.
class DelayTime : public ActionInterval {
public:
    /// A wait of duration seconds.
    static DelayTime* create(float duration);
    /// Second construction step (create() calls it).
    bool init(float duration);
    /// An independent copy, not yet started.
    DelayTime* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    DelayTime() = default;
};

} // namespace engine
