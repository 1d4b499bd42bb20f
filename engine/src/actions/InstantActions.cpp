/*
 * Runs a stored function or applies one setting to a node in a single step. The factories store
 * the setting in a new action, and update() ignores its time argument, so it does its whole work
 * on each call. The node actions do nothing while m_target is null. Each clone() builds a separate
 * action from the stored setting.
 */
#include "engine/Node.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FlipX.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Show.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
    return finishCreate(new (std::nothrow) CallFunc(), [&](CallFunc* a) { return a->initWithFunction(std::move(fn)); });
}

bool CallFunc::initWithFunction(std::function<void()> fn) {
    m_function = std::move(fn);
    return true;
}

void CallFunc::update(float) {
    // Calling an empty std::function throws std::bad_function_call, so an action without a
    // function does nothing.
    if (!m_function)
        return;
    // Keep a copy alive: the call may stop and free this very action.
    auto fn = m_function;
    fn();
}

CallFunc* CallFunc::clone() const {
    return withTagOf(CallFunc::create(m_function));
}

Hide* Hide::create() {
    return createWithInit<Hide>();
}

void Hide::update(float) {
    if (m_target)
        m_target->setVisible(false);
}

Hide* Hide::clone() const {
    return withTagOf(Hide::create());
}

Show* Show::create() {
    return createWithInit<Show>();
}

void Show::update(float) {
    if (m_target)
        m_target->setVisible(true);
}

Show* Show::clone() const {
    return withTagOf(Show::create());
}

FlipX* FlipX::create(bool flipped) {
    return finishCreate(new (std::nothrow) FlipX(), [&](FlipX* a) { return a->initWithFlipX(flipped); });
}

bool FlipX::initWithFlipX(bool flipped) {
    m_flipped = flipped;
    return true;
}

void FlipX::update(float) {
    if (m_target)
        m_target->setFlippedX(m_flipped);
}

FlipX* FlipX::clone() const {
    return withTagOf(FlipX::create(m_flipped));
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createWithInit<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    m_cleanup = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    // ActionManager::update() retains the node until its whole pass is over, so a node stepped
    // from there outlives this call even if its parent held the last other reference.
    if (m_target)
        m_target->removeFromParent(m_cleanup);
}

RemoveSelf* RemoveSelf::clone() const {
    return withTagOf(RemoveSelf::create(m_cleanup));
}

} // namespace engine
