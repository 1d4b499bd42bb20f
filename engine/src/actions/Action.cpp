/*
 * Turns frame time into progress: an interval action sums the time since its start and hands
 * update a fraction that reaches 1 at its end, while an instant action runs update(1) once per
 * start.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

namespace engine {

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

void Action::update(float) {}

void ActionInterval::initWithDuration(float duration) {
    m_duration = duration > 0.f ? duration : 0.f;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
    m_done = false;
}

void ActionInterval::step(float dt) {
    if (m_done)
        return;
    m_elapsed += static_cast<double>(dt);
    const double duration = m_duration;
    float t = 1.f;
    // A zero duration skips the division and leaves t at 1, so such an action finishes on its
    // first step. With duration 2, an elapsed 0.5 gives 0.25.
    if (duration > 0.0 && m_elapsed + kEndTolerance < duration)
        t = static_cast<float>(std::min(1.0, m_elapsed / duration));
    if (t >= 1.f)
        m_done = true; // before update: a callback inside may look at us
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    if (m_done)
        return;
    m_done = true;
    update(1.f);
}

} // namespace engine
