#pragma once
// Fading a node to an opacity.

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Changes the target's own opacity from its value at the start to the given one.
class FadeTo : public ActionInterval {
public:
    /// To opacity over duration seconds.
    static FadeTo* create(float duration, uint8_t opacity);
    /// Second construction step (create() calls it).
    bool init(float duration, uint8_t opacity);

    /// Takes its starting values from target.
    void startWithTarget(Node* target) override;
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    FadeTo* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    FadeTo() = default;

protected:
    uint8_t m_end = 255;
    uint8_t m_start = 255;
};

} // namespace engine
