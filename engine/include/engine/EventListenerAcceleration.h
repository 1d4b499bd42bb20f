#pragma once
// Tilt samples.

#include <functional>

#include "engine/Acceleration.h"
#include "engine/EventListener.h"

namespace engine {

class Event;

/// Hears the tilt sensor while it is switched on (Device::setAccelerometerEnabled), at most once per frame.
class EventListenerAcceleration : public EventListener {
public:
    /// A listener calling callback with each sample.
    static EventListenerAcceleration* create(std::function<void(Acceleration*, Event*)> callback);
    /// Second construction step (create() calls it).
    bool init(std::function<void(Acceleration*, Event*)> callback);

    /// The sample handler.
    std::function<void(Acceleration*, Event*)> onAcceleration;

public:
    /// Allocates only; create() also runs init and autoreleases.
    EventListenerAcceleration() : EventListener(Type::Acceleration) {}
};

} // namespace engine
