#pragma once
// Steps the actions of every node on stage once per frame.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Holds the running actions of every node, in the order they were started. Actions of a node that is off
/// stage wait; an action started during a frame (in any of its steps) is first stepped in the next frame, so its
/// time counts from the frame it was started in.
class ActionManager {
public:
    /// An empty ActionManager.
    ActionManager() = default;
    /// Releases what it holds.
    ~ActionManager();
    /// Not copyable.
    ActionManager(const ActionManager&) = delete;
    /// Not copyable.
    ActionManager& operator=(const ActionManager&) = delete;

    /// Runs action on target (retained until it is done or stopped). An action already running is ignored.
    void addAction(Action* action, Node* target);
    /// Stops and drops every action of target.
    void removeAllActionsFromTarget(const Node* target);
    /// Stops and drops one action.
    void removeAction(Action* action);
    /// Stops and drops the first action of target with this tag.
    void removeActionByTag(int tag, const Node* target);
    /// The first action of target with this tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    /// Number of actions running or waiting on target.
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// Number of actions held for all nodes.
    size_t getNumberOfRunningActions() const;
    /// Steps, by dt, every action whose target is on stage; callbacks may change anything.
    void update(float dt);
    /// Stops and drops every action (director reset).
    void removeAllActions();
    /// Marks the start of a frame (the director, before anything of the frame runs).
    void beginFrame() { ++m_frame; }

private:
    void detach(size_t index);
    long find(const Action* action) const;
    void sweep();

    std::vector<Action*> m_entries; // retained, in order of starting; null where one was dropped mid-update
    unsigned long m_frame = 0;
    bool m_updating = false;
    size_t m_holes = 0;                    // null entries left by drops during update
    std::vector<Action*> m_dropped;        // actions dropped during update, released once it is over (capacity kept)
    std::vector<unsigned char> m_eligible; // which entries this update steps (capacity kept)
};

} // namespace engine
