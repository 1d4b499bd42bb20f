#pragma once
// Key presses and releases.

#include <functional>

#include "engine/EventListener.h"
#include "engine/KeyCode.h"

namespace engine {

class Event;

/// Hears every key press and release (keys are never claimed).
class EventListenerKeyboard : public EventListener {
public:
    /// A listener with no callbacks (set the public members).
    static EventListenerKeyboard* create();
    /// Second construction step (create() calls it).
    bool init() { return true; }

    /// A key went down.
    std::function<void(KeyCode, Event*)> onKeyPressed;
    /// A key went up.
    std::function<void(KeyCode, Event*)> onKeyReleased;

public:
    /// Allocates only; create() also runs init and autoreleases.
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

} // namespace engine
