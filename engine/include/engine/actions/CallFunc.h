#pragma once
// Calling game code from within a sequence.

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Calls a function once when reached. The function may stop, start or remove anything, its own target included.
class CallFunc : public ActionInstant {
public:
    /// A call of fn.
    static CallFunc* create(std::function<void()> fn);
    /// Second construction step (create() calls it).
    bool initWithFunction(std::function<void()> fn);
    /// Applies the state at normalised time t.
    void update(float t) override;
    /// An independent copy, not yet started.
    CallFunc* clone() const override;

public:
    /// Allocates only; create() also runs init and autoreleases.
    CallFunc() = default;

protected:
    std::function<void()> m_function;
};

} // namespace engine
