#pragma once
// Waiting inside a sequence.

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Does nothing for its duration.
class DelayTime : public ActionInterval {
public:
    /// A wait of duration seconds.
    static DelayTime* create(float duration);
    bool init(float duration);
    DelayTime* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    DelayTime() = default;
};

} // namespace engine
