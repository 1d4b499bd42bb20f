#pragma once
// Input: the queue the backends fill, and delivery to listeners bound to nodes.

#include <cstddef>
#include <map>
#include <mutex>
#include <vector>

#include "engine/Geometry.h"
#include "engine/TouchPhase.h"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Scene;
class Touch;

/// Queues input from the backend (any time, any order) and delivers it at the start of the next frame in arrival
/// order. Listeners are tried in reverse drawing order of their nodes (topmost first: later siblings before earlier
/// ones, a child with z >= 0 before its parent); a node's own listeners in the order they were added. Only nodes on
/// stage in the running scene hear input. While a transition runs, touches are dropped (touches claimed before it
/// started are cancelled when it starts) and keys reach only the incoming scene. Listeners added during a delivery
/// first hear the next event; removed ones hear nothing more, even within the current delivery.
class EventDispatcher {
public:
    /// An empty EventDispatcher.
    EventDispatcher() = default;
    /// Releases what it holds.
    ~EventDispatcher();
    /// Not copyable.
    EventDispatcher(const EventDispatcher&) = delete;
    /// Not copyable.
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Binds listener (retained) to node; it hears input while the node is on stage. A listener can be bound once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Unbinds and releases listener.
    void removeEventListener(EventListener* listener);
    /// Unbinds every listener of node (node clean-up and destruction call it).
    void removeEventListenersForTarget(const Node* node);
    /// Unbinds every listener (director reset).
    void removeAllEventListeners();
    /// Number of bound listeners.
    size_t getListenerCount() const;

    /// Queues a touch event at a design-space point (backends drop points outside the design area).
    void queueTouch(TouchPhase phase, int id, const Vec2& designPoint);
    /// Queues a key press or release.
    void queueKey(int keyCode, bool pressed);
    /// Queues a tilt sample (only the latest of a frame is delivered, and only while the sensor is on).
    void queueAcceleration(double x, double y, double z, double timestamp);
    /// Delivers what was queued before this call (the director, at the start of a frame).
    void processQueuedInput();
    /// Drops queued input and forgets the touches in progress (director reset).
    void clearInput();
    /// Cancels every touch in progress: claimants hear onTouchCancelled (the director, when a transition starts).
    void cancelAllTouches();

private:
    struct QueuedInput {
        enum class Kind { Touch, Key, Acceleration } kind;
        TouchPhase phase;
        int code;
        bool pressed;
        Vec2 point;
        double x, y, z, timestamp;
    };
    struct TouchState {
        Touch* touch = nullptr;
        std::vector<EventListenerTouchOneByOne*> claimants; // retained
    };

    void dispatchTouch(TouchPhase phase, int id, const Vec2& point);
    void dispatchKey(int code, bool pressed);
    void dispatchAcceleration(double x, double y, double z, double timestamp);
    void deliverToClaimants(TouchPhase phase, TouchState& state);
    void releaseTouch(TouchState& state);
    /// The registered listeners of a type whose nodes are on stage in scene, topmost first, retained.
    std::vector<EventListener*> collect(int type, Scene* scene) const;
    bool hears(const EventListener* listener, const Scene* scene) const;

    std::vector<EventListener*> m_listeners; // retained, in order of registration
    std::map<int, TouchState> m_touches;
    mutable std::mutex m_queueMutex;
    std::vector<QueuedInput> m_queue;
};

} // namespace engine
