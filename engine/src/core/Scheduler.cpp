/*
 * Runs callbacks on a per-frame or fixed-interval basis, each identified by a key together with
 * its target node. Cancelling only marks a timer dead; dead entries are erased once no update is
 * running, so the list never shrinks under the loop. Callbacks may therefore schedule and
 * unschedule freely, themselves included.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {

long Scheduler::find(const std::string& key, const Node* target) const {
    for (size_t i = 0; i < m_timers.size(); ++i) {
        const Timer& t = *m_timers[i];
        if (t.alive && t.target == target && t.key == key)
            return static_cast<long>(i);
    }
    return -1;
}

// An empty callback is ignored and leaves a timer with the same key and target in place. A zero or
// negative interval means one call per update.
void Scheduler::schedule(std::function<void(float)> callback, Node* target, float interval, const std::string& key) {
    if (!callback)
        return;
    // Replacing marks the old timer dead rather than changing it in place: its callback may be the one running.
    const long old = find(key, target);
    if (old >= 0)
        m_timers[static_cast<size_t>(old)]->alive = false;
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = interval > 0.f ? static_cast<double>(interval) : 0.0;
    timer->accumulated = 0.0;
    timer->alive = true;
    timer->scheduledInFrame = m_frame;
    m_timers.push_back(std::move(timer));
    if (!m_updating)
        purgeDead();
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    const long index = find(key, target);
    if (index < 0)
        return;
    m_timers[static_cast<size_t>(index)]->alive = false;
    if (!m_updating)
        purgeDead();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    bool any = false;
    for (auto& t : m_timers) {
        if (t->alive && t->target == target) {
            t->alive = false;
            any = true;
        }
    }
    if (any && !m_updating)
        purgeDead();
}

void Scheduler::unscheduleAll() {
    for (auto& t : m_timers)
        t->alive = false;
    if (!m_updating)
        purgeDead();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return find(key, target) >= 0;
}

void Scheduler::purgeDead() {
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const auto& t) { return !t->alive; }),
                   m_timers.end());
}

void Scheduler::update(float dt) {
    // An update called from within a callback puts the flag back to true, so only the outermost
    // call purges.
    const bool nested = m_updating;
    m_updating = true;
    // Timers scheduled from a callback are appended past `count`; they, and any other timer scheduled during
    // this frame, start next frame.
    const size_t count = m_timers.size();
    for (size_t i = 0; i < count && i < m_timers.size(); ++i) {
        // The shared copy keeps the timer alive even if a callback grows the vector and moves its
        // elements.
        std::shared_ptr<Timer> timer = m_timers[i];
        if (!timer->alive || timer->scheduledInFrame == m_frame)
            continue;
        Node* target = timer->target;
        // A target that is not running pauses its timer: no time accumulates meanwhile.
        if (target && !target->isRunning())
            continue;
        RefGuard<Node> keep(target);
        if (timer->interval <= 0.0) {
            timer->callback(dt);
            continue;
        }
        timer->accumulated += static_cast<double>(dt);
        // Catches up on a long frame: with interval 0.5 and dt 1.2 the callback runs twice with
        // 0.5 and 0.2 carries over. The conditions are tested again after each call because the
        // callback may cancel the timer or stop its target.
        while (timer->alive && timer->accumulated + kTolerance >= timer->interval) {
            timer->accumulated -= timer->interval;
            // The tolerance can fire a call slightly early, which would leave a negative
            // remainder.
            if (timer->accumulated < 0.0)
                timer->accumulated = 0.0;
            timer->callback(static_cast<float>(timer->interval));
            if (target && !target->isRunning())
                break;
        }
    }
    m_updating = nested;
    if (!m_updating)
        purgeDead();
}

} // namespace engine
