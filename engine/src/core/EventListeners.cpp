/*
 * Builds event listeners through createWithInit. The touch and keyboard listeners take no
 * arguments, so their handlers are assigned after creation, as Menu does, while the acceleration
 * listener gets its callback at creation and init stores it.
 */
#include "engine/EventListenerAcceleration.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createWithInit<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createWithInit<EventListenerKeyboard>();
}

EventListenerAcceleration* EventListenerAcceleration::create(std::function<void(Acceleration*, Event*)> callback) {
    return createWithInit<EventListenerAcceleration>(std::move(callback));
}

bool EventListenerAcceleration::init(std::function<void(Acceleration*, Event*)> callback) {
    onAcceleration = std::move(callback);
    return true;
}

} // namespace engine
