#pragma once
// What listeners receive alongside a touch, key or tilt.

namespace engine {

class Node;

/// An input event being dispatched.
class Event {
public:
    /// The kinds of input.
    enum class Type { Touch, Keyboard, Acceleration };

    /// An event of a kind.
    explicit Event(Type type) : m_type(type) {}
    /// The kind of input.
    Type getType() const { return m_type; }
    /// The node of the listener being called now.
    Node* getCurrentTarget() const { return m_currentTarget; }
    /// Sets the node of the listener being called (the dispatcher calls it).
    void setCurrentTarget(Node* node) { m_currentTarget = node; }
    /// Stops delivery to later listeners.
    void stopPropagation() { m_stopped = true; }
    /// Whether delivery was stopped.
    bool isStopped() const { return m_stopped; }

private:
    Type m_type;
    Node* m_currentTarget = nullptr;
    bool m_stopped = false;
};

} // namespace engine
