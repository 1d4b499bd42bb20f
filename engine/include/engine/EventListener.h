#pragma once
// The base of input listeners.

#include "engine/Ref.h"

namespace engine {

class Node;

/// A listener bound to a node: it hears input only while the node is on stage, and goes away with the node's
/// clean-up.
class EventListener : public Ref {
public:
    /// The kinds of listener.
    enum class Type { TouchOneByOne, Keyboard, Acceleration };

    /// The kind of listener.
    Type getType() const { return m_type; }
    /// Turns the listener off without removing it.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    /// Whether the listener is on.
    bool isEnabled() const { return m_enabled; }
    /// The node it is bound to (null once removed).
    Node* getAssociatedNode() const { return m_node; }
    /// Whether it is registered with the dispatcher.
    bool isRegistered() const { return m_registered; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    Node* m_node = nullptr;
};

} // namespace engine
