#pragma once
// A float held in a reference object, for retaining vectors of numbers.

#include "engine/Ref.h"

namespace engine {

/// An immutable float in a reference-counted object.
class FloatObject : public Ref {
public:
    /// An object holding value.
    static FloatObject* create(float value);
    /// Second construction step (create() calls it).
    bool init(float value);

    /// The value.
    float getValue() const { return m_value; }

public:
    /// Allocates only; create() also runs init and autoreleases.
    FloatObject() = default;

protected:
    float m_value = 0.f;
};

} // namespace engine
