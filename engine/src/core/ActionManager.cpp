#include "engine/ActionManager.h"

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
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    const bool started = action->m_managerStarted;
    action->m_managedTarget = nullptr;
    action->m_managerStarted = false;
    // stop() may restore state on the target (a blink); an action that never started has nothing to undo.
    if (started)
        action->stop();
    action->release();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (size_t i = m_entries.size(); i-- > 0;) {
        if (i < m_entries.size() && m_entries[i]->m_managedTarget == target)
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
        if (m_entries[i]->m_managedTarget == target && m_entries[i]->getTag() == tag) {
            detach(i);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (Action* a : m_entries)
        if (a->m_managedTarget == target && a->getTag() == tag)
            return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (Action* a : m_entries)
        if (a->m_managedTarget == target)
            ++n;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    return m_entries.size();
}

void ActionManager::update(float dt) {
    // Step a retained snapshot: callbacks may stop, start or remove anything, their own target included.
    // Actions started during this frame are left out and first step next frame.
    std::vector<std::pair<Node*, Action*>> stepping;
    stepping.swap(m_stepping); // reuse the capacity of the last frame
    stepping.clear();
    for (Action* a : m_entries) {
        Node* target = a->m_managedTarget;
        if (!target->isRunning() || a->m_addedInFrame == m_frame)
            continue;
        target->retain();
        a->retain();
        stepping.emplace_back(target, a);
    }
    for (auto& [target, action] : stepping) {
        if (action->m_managedTarget != target || !target->isRunning())
            continue;
        if (!action->m_managerStarted) {
            action->m_managerStarted = true;
            action->startWithTarget(target);
        }
        action->step(dt);
        if (action->m_managedTarget == target && action->isDone())
            removeAction(action);
    }
    for (auto& [target, action] : stepping) {
        action->release();
        target->release();
    }
    stepping.clear();
    if (m_stepping.empty())
        m_stepping.swap(stepping);
}

void ActionManager::removeAllActions() {
    while (!m_entries.empty())
        detach(m_entries.size() - 1);
}

} // namespace engine
