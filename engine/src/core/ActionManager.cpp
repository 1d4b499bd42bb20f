#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/actions/Action.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target)
        return;
    if (action->m_managedTarget) {
        // One action runs on one node at a time; running it again needs a clone.
        log(LogLevel::Warning, "runAction: the action is already running; ignored");
        return;
    }
    action->retain();
    action->m_managedTarget = target;
    action->m_managerStarted = false;
    action->m_addedInFrame = m_frame;
    m_entries.push_back(action);
}

long ActionManager::find(const Action* action) const {
    for (size_t i = m_entries.size(); i-- > 0;)
        if (m_entries[i] == action)
            return static_cast<long>(i);
    return -1;
}

void ActionManager::detach(size_t index) {
    Action* action = m_entries[index];
    if (m_updating) {
        // The frame's walk is still going, perhaps inside this very action: leave a hole it skips, and keep the
        // action alive until the walk is over.
        m_entries[index] = nullptr;
        ++m_holes;
        m_dropped.push_back(action);
    } else {
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    }
    const bool started = action->m_managerStarted;
    action->m_managedTarget = nullptr;
    action->m_managerStarted = false;
    // stop() may restore state on the target (a blink); an action that never started has nothing to undo.
    if (started)
        action->stop();
    if (!m_updating)
        action->release();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (size_t i = m_entries.size(); i-- > 0;) {
        if (i < m_entries.size() && m_entries[i] && m_entries[i]->m_managedTarget == target)
            detach(i);
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->m_managedTarget)
        return;
    const long index = find(action);
    if (index >= 0)
        detach(static_cast<size_t>(index));
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i] && m_entries[i]->m_managedTarget == target && m_entries[i]->getTag() == tag) {
            detach(i);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (Action* a : m_entries)
        if (a && a->m_managedTarget == target && a->getTag() == tag)
            return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (Action* a : m_entries)
        if (a && a->m_managedTarget == target)
            ++n;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    return m_entries.size() - m_holes;
}

void ActionManager::update(float dt) {
    if (m_updating)
        return;
    // Walk the list in place. Callbacks may stop, start or remove anything, their own target included: a drop
    // leaves a hole and defers the release (see detach), so the action being stepped outlives its step; a node
    // freed by a callback has its actions dropped by its destructor, and the composites stop touching a target
    // once they see they were stopped. What steps is fixed before the first step: actions on stage now, started
    // before this frame; ones started or brought on stage by a callback wait for the next frame.
    m_updating = true;
    const size_t count = m_entries.size();
    m_eligible.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const Action* action = m_entries[i];
        m_eligible[i] = action && action->m_addedInFrame != m_frame && action->m_managedTarget->isRunning();
    }
    for (size_t i = 0; i < count; ++i) {
        Action* action = m_entries[i];
        if (!m_eligible[i] || !action)
            continue;
        Node* target = action->m_managedTarget;
        if (!target->isRunning())
            continue;
        if (!action->m_managerStarted) {
            action->m_managerStarted = true;
            action->startWithTarget(target);
        }
        action->step(dt);
        if (m_entries[i] == action && action->isDone())
            detach(i);
    }
    m_updating = false;
    sweep();
}

void ActionManager::sweep() {
    if (m_holes > 0) {
        m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), nullptr), m_entries.end());
        m_holes = 0;
    }
    // Releasing may free nodes whose destructors drop more actions; those go at once (no walk is running).
    while (!m_dropped.empty()) {
        Action* action = m_dropped.back();
        m_dropped.pop_back();
        action->release();
    }
}

void ActionManager::removeAllActions() {
    for (size_t i = m_entries.size(); i-- > 0;) {
        if (i < m_entries.size() && m_entries[i])
            detach(i);
    }
    if (!m_updating)
        sweep();
}

} // namespace engine
