#pragma once
// A full-screen container that game screens derive from.

#include "engine/KeyCode.h"
#include "engine/Node.h"

namespace engine {

struct Acceleration;
class Event;
class Touch;

/// A node the size of the design area, positioned by its bottom-left corner. It takes no touches itself.
class Layer : public Node {
public:
    /// An empty layer at the origin.
    static Layer* create();
    /// Second construction step: the design-area size, placed by its bottom-left corner.
    bool init() override;

    // Handlers for game layers to override and bind their own listeners to; a layer registers none itself.

    /// A touch began; return true to claim it. Nothing is claimed here.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    /// A claimed touch moved.
    virtual void onTouchMoved(Touch* touch, Event* event);
    /// A claimed touch ended.
    virtual void onTouchEnded(Touch* touch, Event* event);
    /// A claimed touch was cancelled.
    virtual void onTouchCancelled(Touch* touch, Event* event);
    /// A key went down.
    virtual void onKeyPressed(KeyCode key, Event* event);
    /// A key went up.
    virtual void onKeyReleased(KeyCode key, Event* event);
    /// A tilt sample arrived.
    virtual void onAcceleration(Acceleration* acceleration, Event* event);

public:
    /// Allocates only; create() also runs init and autoreleases.
    Layer() = default;
};

} // namespace engine
