#pragma once
// Touches delivered one finger at a time.

#include <functional>

#include "engine/EventListener.h"

namespace engine {

class Event;
class Touch;

/// Hears touches one by one. onTouchBegan returns true to claim the touch; only a claimant hears its moves, end
/// and cancel. With swallowing on, a claimed touch is offered to no later listener.
class EventListenerTouchOneByOne : public EventListener {
public:
    /// A listener with no callbacks (set the public members).
    static EventListenerTouchOneByOne* create();
    /// Second construction step (create() calls it).
    bool init() { return true; }

    /// Whether a claimed touch is kept from later listeners.
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    /// Whether a claimed touch is kept from later listeners.
    bool isSwallowTouches() const { return m_swallow; }

    /// A finger went down; return true to claim it. A listener without it claims nothing.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    /// A claimed finger moved.
    std::function<void(Touch*, Event*)> onTouchMoved;
    /// A claimed finger went up.
    std::function<void(Touch*, Event*)> onTouchEnded;
    /// A claimed finger was taken away by the system (or by a scene change).
    std::function<void(Touch*, Event*)> onTouchCancelled;

public:
    /// Allocates only; create() also runs init and autoreleases.
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

protected:
private:
    bool m_swallow = false;
};

} // namespace engine
