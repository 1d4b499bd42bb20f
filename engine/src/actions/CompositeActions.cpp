/*
 * Builds actions out of other actions: in a row, side by side, repeated, or with a changed pace.
 * Sequence, Spawn and Repeat get one progress value for their whole length, turn it back into
 * seconds and pass each child its own fraction. Children are driven by startWithTarget, update and
 * stop, never by step, so their own elapsed time plays no part. RepeatForever has no end to
 * measure against and counts time in its own step. A child's update may run a callback that stops
 * the whole composite and clears m_target, so it is compared again after finishing updates.
 */
#include <cmath>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

namespace engine {

namespace {
constexpr double kTolerance = ActionInterval::kEndTolerance;

std::vector<FiniteTimeAction*> toList(std::initializer_list<FiniteTimeAction*> actions) {
    return std::vector<FiniteTimeAction*>(actions.begin(), actions.end());
}

std::vector<FiniteTimeAction*> toList(const Vector<FiniteTimeAction*>& actions) {
    return std::vector<FiniteTimeAction*>(actions.begin(), actions.end());
}

// Copies the children too, because a child carries the state of its run (target, progress) and
// cannot serve two composites at once.
std::vector<FiniteTimeAction*> clones(const Vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions)
        copies.push_back(a->clone());
    return copies;
}
} // namespace

// --- DelayTime --------------------------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    return createWithInit<DelayTime>(duration);
}

bool DelayTime::init(float duration) {
    initWithDuration(duration);
    return true;
}

DelayTime* DelayTime::clone() const {
    return withTagOf(DelayTime::create(m_duration));
}

// --- Sequence ---------------------------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithInit<Sequence>(toList(actions));
}

Sequence* Sequence::createWithVector(const Vector<FiniteTimeAction*>& actions) {
    return createWithInit<Sequence>(toList(actions));
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double end = 0.0;
    for (FiniteTimeAction* a : actions) {
        // Null entries are left out of both lists, so m_ends[i] stays the end time of
        // m_actions.at(i). Durations 1, 0 and 2 give the ends 1, 1 and 3.
        if (!a)
            continue;
        m_actions.pushBack(a);
        end += a->getDuration();
        m_ends.push_back(end);
    }
    initWithDuration(static_cast<float>(end));
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_next = 0;
    m_nextStarted = false;
}

void Sequence::stop() {
    // Only the current child can be running: earlier ones were stopped as they finished and later
    // ones have not started.
    if (m_nextStarted && m_next < m_actions.size())
        m_actions.at(m_next)->stop();
    m_nextStarted = false;
    ActionInterval::stop();
}

// One call may finish several children, so a long frame skips none. With durations 1, 0 and 2, t =
// 0.5 is second 1.5: the first two get their final update and the third gets 0.25. A child starts
// only when its turn comes, so it sees the target as the earlier ones left it.
void Sequence::update(float t) {
    const double total = m_duration;
    const double now = static_cast<double>(t) * total;
    while (m_next < m_actions.size()) {
        Node* target = m_target;
        if (!target)
            return; // stopped by a callback
        FiniteTimeAction* part = m_actions.at(m_next);
        if (!m_nextStarted) {
            // Set before the child runs, so that a stop from inside its start or update reaches
            // this child as well.
            m_nextStarted = true;
            part->startWithTarget(target);
        }
        const double begin = m_next == 0 ? 0.0 : m_ends[m_next - 1];
        const double end = m_ends[m_next];
        // Testing t as well makes the last child finish even when the total, rounded to float,
        // falls short of its end.
        if (t >= 1.f || end <= now + kTolerance) {
            part->update(1.f);
            if (m_target != target)
                return;
            part->stop();
            m_nextStarted = false;
            ++m_next;
            continue;
        }
        const double length = end - begin;
        // The tolerance can end the previous child slightly early, leaving now just before begin;
        // the clamp keeps the fraction from going negative.
        part->update(static_cast<float>(length > 0.0 ? std::max(0.0, (now - begin) / length) : 1.0));
        return;
    }
}

Sequence* Sequence::clone() const {
    return withTagOf(createWithInit<Sequence>(clones(m_actions)));
}

// --- Spawn ------------------------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithInit<Spawn>(toList(actions));
}

Spawn* Spawn::createWithVector(const Vector<FiniteTimeAction*>& actions) {
    return createWithInit<Spawn>(toList(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a)
            continue;
        m_actions.pushBack(a);
        longest = std::max(longest, a->getDuration());
    }
    m_finished.assign(m_actions.size(), false);
    initWithDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    // All children start before any is updated, so each sees the target as it was at the start.
    for (FiniteTimeAction* a : m_actions)
        a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // Children that ended early were already stopped in update and must not be stopped twice.
        if (!m_finished[i]) {
            m_finished[i] = true;
            m_actions.at(i)->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        Node* target = m_target;
        if (!target)
            return;
        if (m_finished[i])
            continue;
        FiniteTimeAction* part = m_actions.at(i);
        const double length = part->getDuration();
        // Shorter children end before the whole does. With durations 1 and 4, t = 0.5 is second 2:
        // the first gets its final update and the second gets 0.5. A zero-length child counts as
        // over at once, so it never reaches the division.
        const bool over = t >= 1.f || length <= now + kTolerance;
        part->update(over ? 1.f : static_cast<float>(now / length));
        if (m_target != target)
            return;
        if (over) {
            m_finished[i] = true;
            part->stop();
        }
    }
}

Spawn* Spawn::clone() const {
    return withTagOf(createWithInit<Spawn>(clones(m_actions)));
}

// --- Repeat -----------------------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createWithInit<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action)
        return false;
    assignRetained(m_inner, action);
    m_times = times;
    // With times = 0 the duration is 0 and update never touches the inner action.
    initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    return true;
}

Repeat::~Repeat() {
    assignRetained<FiniteTimeAction>(m_inner, nullptr);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_round = 0;
    m_innerStarted = false;
}

void Repeat::stop() {
    if (m_innerStarted)
        m_inner->stop();
    m_innerStarted = false;
    ActionInterval::stop();
}

// Finds the round from the progress, finishing every round passed since the last call. With an
// inner duration of 0.5 and 4 rounds, t = 0.6 is second 1.2: rounds 0 and 1 end and round 2 gets
// 0.4.
void Repeat::update(float t) {
    const double round = m_inner->getDuration();
    const double now = static_cast<double>(t) * round * m_times;
    while (m_round < m_times) {
        Node* target = m_target;
        if (!target)
            return;
        if (!m_innerStarted) {
            // Each round starts again from the target's current state.
            m_innerStarted = true;
            m_inner->startWithTarget(target);
        }
        const double begin = round * m_round;
        const double end = begin + round;
        if (t >= 1.f || end <= now + kTolerance) {
            m_inner->update(1.f);
            if (m_target != target)
                return;
            m_inner->stop();
            m_innerStarted = false;
            ++m_round;
            continue;
        }
        m_inner->update(static_cast<float>(std::max(0.0, (now - begin) / round)));
        return;
    }
}

Repeat* Repeat::clone() const {
    return withTagOf(Repeat::create(m_inner->clone(), m_times));
}

// --- RepeatForever ----------------------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createWithInit<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action)
        return false;
    // No duration is set here, as step neither reads one nor sets m_done; the rounds go on until
    // the action is stopped.
    assignRetained(m_inner, action);
    return true;
}

RepeatForever::~RepeatForever() {
    assignRetained<ActionInterval>(m_inner, nullptr);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_roundElapsed = 0.0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    Node* target = m_target;
    if (!target)
        return;
    const double round = m_inner->getDuration();
    // A round of no length would keep the loop below running forever, since subtracting it changes
    // nothing.
    if (round <= 0.0) {
        // Nothing to carry: one round per frame.
        m_inner->update(1.f);
        if (m_target != target)
            return;
        m_inner->stop();
        m_inner->startWithTarget(target);
        return;
    }
    m_roundElapsed += static_cast<double>(dt);
    // Time beyond a round's end carries into the next, so rounds do not drift with the frame rate.
    // With a round of 0.5, 0.4 elapsed and dt = 0.7, two rounds end and the next gets 0.1 / 0.5 =
    // 0.2.
    while (m_roundElapsed + kTolerance >= round) {
        m_inner->update(1.f);
        if (m_target != target)
            return;
        m_inner->stop();
        // A round ended early by the tolerance would leave a tiny negative rest, hence the clamp.
        m_roundElapsed = std::max(0.0, m_roundElapsed - round);
        m_inner->startWithTarget(target);
    }
    m_inner->update(static_cast<float>(m_roundElapsed / round));
}

RepeatForever* RepeatForever::clone() const {
    return withTagOf(RepeatForever::create(static_cast<ActionInterval*>(m_inner->clone())));
}

// --- EaseIn -----------------------------------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createWithInit<EaseIn>(action, rate);
}

bool EaseIn::init(ActionInterval* action, float rate) {
    if (!action)
        return false;
    assignRetained(m_inner, action);
    m_rate = rate;
    // Easing bends the progress within the same length; it does not change how long the action
    // takes.
    initWithDuration(action->getDuration());
    return true;
}

EaseIn::~EaseIn() {
    assignRetained<ActionInterval>(m_inner, nullptr);
}

void EaseIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void EaseIn::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void EaseIn::update(float t) {
    // A rate above 1 starts slowly and speeds up: with rate 2, t = 0.5 becomes 0.25. The end is
    // passed on as exactly 1, so the inner action reaches its final state.
    m_inner->update(t >= 1.f ? 1.f : std::pow(t, m_rate));
}

EaseIn* EaseIn::clone() const {
    return withTagOf(EaseIn::create(static_cast<ActionInterval*>(m_inner->clone()), m_rate));
}

} // namespace engine
