#pragma once
// One finger on the screen.

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

/// A touch in design space (y up): where it is, where it was at the last event, and where it began.
class Touch : public Ref {
public:
    /// A touch with id that began at location.
    static Touch* create(int id, const Vec2& location);
    /// Second construction step (create() calls it).
    bool init(int id, const Vec2& location);

    /// The current location.
    Vec2 getLocation() const { return m_location; }
    /// The location at the previous event of this touch.
    Vec2 getPreviousLocation() const { return m_previous; }
    /// Where the touch began.
    Vec2 getStartLocation() const { return m_start; }
    /// The finger's id.
    int getID() const { return m_id; }
    /// Moves the touch to location (the dispatcher calls it).
    void moveTo(const Vec2& location);

public:
    /// Allocates only; create() also runs init and autoreleases.
    Touch() = default;

protected:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

} // namespace engine
