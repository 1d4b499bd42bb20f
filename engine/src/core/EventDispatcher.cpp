/*
 * Collects touch, key and tilt input under a lock and delivers it to listeners once per frame,
 * when the director calls processQueuedInput(). A listener is tied to a node and hears input only
 * while that node runs in the current input scene; the node drawn on top is asked first. A touch
 * is offered to listeners when it begins, and those that accept it become its claimants and get
 * its later phases. Handlers may change listeners and touches while being called, so delivery
 * works on retained copies and checks each listener again just before its call.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventListenerAcceleration.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {

namespace {

// Numbers every node of the tree in drawing order: children with z < 0, the node, children with z >= 0.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, size_t>& order) {
    const Vector<Node*>& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by z, as it stops at the first that is not negative. For
    // z values -1, 0 and 2 under the root, the -1 child gets 0, the root 1 and the others 2 and 3.
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children.at(i), order);
    order.emplace(node, order.size());
    for (; i < children.size(); ++i)
        numberInDrawingOrder(children.at(i), order);
}

const Node* rootOf(const Node* node) {
    while (node->getParent())
        node = node->getParent();
    return node;
}

} // namespace

EventDispatcher::~EventDispatcher() {
    clearInput();
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener serves one node at a time; adding it again before it is removed is ignored.
    if (!listener || !node || listener->m_registered)
        return;
    listener->retain();
    listener->m_registered = true;
    // The listener is retained but no retain is taken on the node here, so the listeners must be
    // removed before the node goes away.
    listener->m_node = node;
    m_listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_registered)
        return;
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end())
        return;
    m_listeners.erase(it);
    // Cleared before the release, which may free the listener. A dispatch that still holds it sees
    // from these fields that it must be skipped.
    listener->m_registered = false;
    listener->m_node = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    for (size_t i = m_listeners.size(); i-- > 0;) {
        // Releasing a listener can lead to further removals, so the list may shrink by more than
        // one and the index is checked again.
        if (i < m_listeners.size() && m_listeners[i]->m_node == node)
            removeEventListener(m_listeners[i]);
    }
}

void EventDispatcher::removeAllEventListeners() {
    while (!m_listeners.empty())
        removeEventListener(m_listeners.back());
}

size_t EventDispatcher::getListenerCount() const {
    return m_listeners.size();
}

void EventDispatcher::queueTouch(TouchPhase phase, int id, const Vec2& designPoint) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    // The braces zero the fields that this kind of input does not use.
    QueuedInput in{};
    in.kind = QueuedInput::Kind::Touch;
    in.phase = phase;
    in.code = id;
    in.point = designPoint;
    m_queue.push_back(in);
}

void EventDispatcher::queueKey(int keyCode, bool pressed) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    QueuedInput in{};
    in.kind = QueuedInput::Kind::Key;
    in.code = keyCode;
    in.pressed = pressed;
    m_queue.push_back(in);
}

void EventDispatcher::queueAcceleration(double x, double y, double z, double timestamp) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    QueuedInput in{};
    in.kind = QueuedInput::Kind::Acceleration;
    in.x = x;
    in.y = y;
    in.z = z;
    in.timestamp = timestamp;
    m_queue.push_back(in);
}

void EventDispatcher::processQueuedInput() {
    std::vector<QueuedInput> batch;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Taking the whole queue keeps the lock short. Handlers run without it and may queue input
        // themselves, which then waits for the next call; std::mutex must not be locked twice by
        // one thread.
        batch.swap(m_queue);
    }
    // One tilt per frame: the latest sample stands for the frame; the game moves by a fixed factor per event.
    long lastTilt = -1;
    for (size_t i = 0; i < batch.size(); ++i)
        if (batch[i].kind == QueuedInput::Kind::Acceleration)
            lastTilt = static_cast<long>(i);
    for (size_t i = 0; i < batch.size(); ++i) {
        const QueuedInput& in = batch[i];
        switch (in.kind) {
        case QueuedInput::Kind::Touch:
            dispatchTouch(in.phase, in.code, in.point);
            break;
        case QueuedInput::Kind::Key:
            dispatchKey(in.code, in.pressed);
            break;
        case QueuedInput::Kind::Acceleration:
            // With tilts at places 0, 2 and 5 only the one at 5 is delivered, still in its order
            // among the touches and keys.
            if (static_cast<long>(i) == lastTilt)
                dispatchAcceleration(in.x, in.y, in.z, in.timestamp);
            break;
        }
        // A handler may have ended the director; the rest of the batch is then dropped.
        if (Director::getInstance()->isEnded())
            return;
    }
}

void EventDispatcher::clearInput() {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.clear();
    }
    std::map<int, TouchState> touches;
    // Emptied before anything is released, so code run by a release finds no half-freed touches.
    // The claimants are not told here, unlike in cancelAllTouches().
    touches.swap(m_touches);
    for (auto& [id, state] : touches)
        releaseTouch(state);
}

void EventDispatcher::cancelAllTouches() {
    std::map<int, TouchState> touches;
    // The map is already empty when the handlers run, so a touch started by one of them is not
    // caught up in this round.
    touches.swap(m_touches);
    for (auto& [id, state] : touches) {
        deliverToClaimants(TouchPhase::Cancelled, state);
        releaseTouch(state);
    }
}

bool EventDispatcher::hears(const EventListener* listener, const Scene* scene) const {
    if (!listener->m_registered || !listener->m_enabled || !listener->m_node || !scene)
        return false;
    const Node* node = listener->m_node;
    // Running is not enough: during a transition two scenes run, so the top of the node's tree
    // must be the scene asked for.
    return node->isRunning() && rootOf(node) == scene;
}

std::vector<EventListener*> EventDispatcher::collect(int type, Scene* scene) const {
    std::vector<EventListener*> found;
    if (!scene)
        return found;
    for (EventListener* l : m_listeners)
        if (static_cast<int>(l->m_type) == type && hears(l, scene))
            found.push_back(l);
    if (found.empty())
        return found;
    std::unordered_map<const Node*, size_t> order;
    numberInDrawingOrder(scene, order);
    // Topmost first; a node's own listeners keep the order they were added in.
    std::stable_sort(found.begin(), found.end(), [&](const EventListener* a, const EventListener* b) {
        // A higher number means drawn later and so on top. hears() has found each of these nodes
        // under this scene, so the lookup gets a real number.
        return order[a->m_node] > order[b->m_node];
    });
    // The caller must release each returned listener; until then a handler can remove one without
    // freeing it under the loop.
    for (EventListener* l : found)
        l->retain();
    return found;
}

void EventDispatcher::releaseTouch(TouchState& state) {
    for (EventListenerTouchOneByOne* l : state.claimants)
        l->release();
    state.claimants.clear();
    if (state.touch)
        state.touch->release();
    state.touch = nullptr;
}

void EventDispatcher::deliverToClaimants(TouchPhase phase, TouchState& state) {
    Scene* scene = Director::getInstance()->getInputScene();
    // For a move, state lies inside m_touches, and a handler may empty that map. So the touch is
    // guarded here, and state is not read again once the claimants are copied.
    RefGuard<Touch> touch(state.touch);
    // Copy: a handler may start or end other touches.
    std::vector<EventListenerTouchOneByOne*> claimants = state.claimants;
    for (EventListenerTouchOneByOne* l : claimants)
        l->retain();
    for (EventListenerTouchOneByOne* l : claimants) {
        // A cancel from a scene change reaches the outgoing scene's claimants too.
        const bool live = phase == TouchPhase::Cancelled
                              ? (l->m_registered && l->m_enabled && l->m_node && l->m_node->isRunning())
                              : hears(l, scene);
        // Tested just before each call, so a listener that an earlier handler removed or disabled
        // gets nothing more.
        if (!live)
            continue;
        RefGuard<Node> node(l->m_node);
        Event event(Event::Type::Touch);
        event.setCurrentTarget(node.get());
        switch (phase) {
        case TouchPhase::Moved:
            if (l->onTouchMoved)
                l->onTouchMoved(touch.get(), &event);
            break;
        case TouchPhase::Ended:
            if (l->onTouchEnded)
                l->onTouchEnded(touch.get(), &event);
            break;
        case TouchPhase::Cancelled:
            if (l->onTouchCancelled)
                l->onTouchCancelled(touch.get(), &event);
            break;
        case TouchPhase::Began:
            break;
        }
    }
    for (EventListenerTouchOneByOne* l : claimants)
        l->release();
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& point) {
    Director* director = Director::getInstance();
    // During a transition both scenes hold listeners; neither gets touches.
    if (director->isInTransition())
        return;
    Scene* scene = director->getInputScene();

    if (phase != TouchPhase::Began) {
        auto it = m_touches.find(id);
        if (it == m_touches.end())
            return; // nobody claimed it, or an odd event for an unknown finger
        // Moved first, so handlers read the new position from the touch.
        it->second.touch->moveTo(point);
        if (phase == TouchPhase::Moved) {
            deliverToClaimants(phase, it->second);
            return;
        }
        TouchState state = std::move(it->second);
        // The touch leaves the map before its last phase is delivered, so a handler sees the
        // finger as free. The local state keeps the references until releaseTouch().
        m_touches.erase(it);
        deliverToClaimants(phase, state);
        releaseTouch(state);
        return;
    }

    // A second "began" for a finger still down: the first one was lost, so cancel it.
    auto old = m_touches.find(id);
    if (old != m_touches.end()) {
        TouchState state = std::move(old->second);
        m_touches.erase(old);
        deliverToClaimants(TouchPhase::Cancelled, state);
        releaseTouch(state);
    }

    TouchState state;
    state.touch = Touch::create(id, point);
    // This is the reference that releaseTouch() gives back; it keeps the touch for as long as the
    // finger is down.
    state.touch->retain();
    std::vector<EventListener*> listeners = collect(static_cast<int>(EventListener::Type::TouchOneByOne), scene);
    for (EventListener* base : listeners) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (!hears(l, scene) || !l->onTouchBegan)
            continue;
        RefGuard<Node> node(l->m_node);
        Event event(Event::Type::Touch);
        event.setCurrentTarget(node.get());
        // A refusal skips the stop test below as well. If A refuses and B accepts and swallows, C
        // is never asked, and only B gets the later phases.
        if (!l->onTouchBegan(state.touch, &event))
            continue;
        // A separate reference for the claim, since the one from collect() is given back after the
        // loop.
        l->retain();
        state.claimants.push_back(l);
        if (l->isSwallowTouches() || event.isStopped())
            break;
    }
    for (EventListener* l : listeners)
        l->release();
    if (state.claimants.empty()) {
        // Nobody accepted, so nothing is stored and later events for this finger are ignored.
        releaseTouch(state);
        return;
    }
    m_touches[id] = std::move(state);
}

void EventDispatcher::dispatchKey(int code, bool pressed) {
    // During a transition keys go to the incoming scene, while touches go nowhere.
    Scene* scene = Director::getInstance()->getInputScene();
    std::vector<EventListener*> listeners = collect(static_cast<int>(EventListener::Type::Keyboard), scene);
    for (EventListener* base : listeners) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!hears(l, scene))
            continue;
        RefGuard<Node> node(l->m_node);
        Event event(Event::Type::Keyboard);
        event.setCurrentTarget(node.get());
        const auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn)
            fn(static_cast<KeyCode>(code), &event);
        // Keys have no claimants: press and release each go to every matching listener, topmost
        // first, until one stops the event.
        if (event.isStopped())
            break;
    }
    for (EventListener* l : listeners)
        l->release();
}

void EventDispatcher::dispatchAcceleration(double x, double y, double z, double timestamp) {
    // Samples may still be queued after the sensor was switched off; they are dropped here.
    if (!Device::isAccelerometerEnabled())
        return;
    Scene* scene = Director::getInstance()->getInputScene();
    std::vector<EventListener*> listeners = collect(static_cast<int>(EventListener::Type::Acceleration), scene);
    Acceleration sample{x, y, z, timestamp};
    for (EventListener* base : listeners) {
        auto* l = static_cast<EventListenerAcceleration*>(base);
        if (!hears(l, scene) || !l->onAcceleration)
            continue;
        RefGuard<Node> node(l->m_node);
        Event event(Event::Type::Acceleration);
        event.setCurrentTarget(node.get());
        // A fresh copy for each listener, so a handler that changes the values does not affect the
        // next one.
        Acceleration copy = sample;
        l->onAcceleration(&copy, &event);
        if (event.isStopped())
            break;
    }
    for (EventListener* l : listeners)
        l->release();
}

} // namespace engine
