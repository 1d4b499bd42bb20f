#pragma once
// An action with a known duration.

#include "engine/actions/Action.h"

namespace engine {

/// An action that lasts a fixed time (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    /// The duration in seconds.
    float getDuration() const { return m_duration; }
    /// An independent copy, not yet started.
    FiniteTimeAction* clone() const override = 0;

public:
    /// Allocates only; create() also runs init and autoreleases.
    FiniteTimeAction() = default;

protected:
    float m_duration = 0.f;
};

} // namespace engine
