#pragma once
// The base of everything a node can run: moves, fades, calls and their combinations.

#include "engine/Ref.h"

namespace engine {

class Node;

/// Something that changes a node over time. Created autoreleased; the action manager retains what runs.
class Action : public Ref {
public:
    /// The tag of an action that was given none.
    static constexpr int kInvalidTag = -1;

    /// An independent copy, not yet started.
    virtual Action* clone() const = 0;
    /// True once the action has nothing more to do.
    virtual bool isDone() const;
    /// Binds the action to target and takes its starting values from the target's current state.
    virtual void startWithTarget(Node* target);
    /// Unbinds the action; composite actions stop their running parts. Safe to call more than once.
    virtual void stop();
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    /// Applies the state at normalised time t (0..1).
    virtual void update(float t);

    /// The node the action runs on, or null when not started or stopped.
    Node* getTarget() const { return m_target; }
    /// The tag (kInvalidTag by default).
    int getTag() const { return m_tag; }
    /// Sets the tag used by stopActionByTag and getActionByTag.
    void setTag(int tag) { m_tag = tag; }

public:
    /// Allocates only; create() also runs init and autoreleases.
    Action() = default;

protected:
    /// Copies the tag onto a clone.
    template <class T> T* withTagOf(T* copy) const {
        if (copy)
            copy->setTag(m_tag);
        return copy;
    }

    Node* m_target = nullptr;
    int m_tag = kInvalidTag;

private:
    friend class ActionManager;
    Node* m_managedTarget = nullptr; // the node the manager runs this action on, or null
    bool m_managerStarted = false;   // started by the manager at its first step
    unsigned long m_addedInFrame = 0;
};

} // namespace engine
