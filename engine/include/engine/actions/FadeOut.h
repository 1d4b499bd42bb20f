#pragma once
// Fading a node to transparent (0).

#include "engine/actions/FadeTo.h"

namespace engine {

/// Fades the target from its current opacity to transparent (0).
class FadeOut : public FadeTo {
public:
    /// A fade over duration seconds.
    static FadeOut* create(float duration);
    /// An independent copy, not yet started.
    FadeOut* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    FadeOut() = default;
};

} // namespace engine
