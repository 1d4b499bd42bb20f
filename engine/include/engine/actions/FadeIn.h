#pragma once
// Fading a node to full opacity (255).

#include "engine/actions/FadeTo.h"

namespace engine {

/// Fades the target from its current opacity to full opacity (255).
class FadeIn : public FadeTo {
public:
    /// A fade over duration seconds.
    static FadeIn* create(float duration);
    /// An independent copy, not yet started.
    FadeIn* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    FadeIn() = default;
};

} // namespace engine
