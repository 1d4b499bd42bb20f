/*
 * Turns one finger's touches into press states and reports them to a callback. Entering the scene
 * registers a listener that routes touch events to the handle methods; these follow a single touch
 * id, keep an enclosing scroll view informed, and call the onPressState hooks, which set the
 * highlight and report. Two pieces of state can part ways: m_touchId says which finger is owned,
 * while m_tracking says whether that touch can still become a tap. A touch that lost tracking
 * still feeds the scroll view until the finger lifts.
 */
#include "engine/ui/Widget.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

Widget* Widget::create() {
    return finishCreate(new (std::nothrow) Widget(), [](Widget* w) { return w->init(); });
}

Widget::~Widget() {
    unregisterListener();
    if (m_scrollWatcher)
        m_scrollWatcher->release();
}

bool Widget::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Widget::addTouchEventListener(TouchCallback callback) {
    m_callback = std::move(callback);
}

void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
}

void Widget::setTouchEnabled(bool enabled) {
    // A touch in progress ends as Cancelled at its next event.
    m_touchEnabled = enabled;
}

bool Widget::hitTest(const Vec2& designPoint) const {
    const Vec2 local = convertToNodeSpace(designPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

// The point must lie in the widget's own rectangle, the widget and all its ancestors must be
// visible, and each clipping scroll view above must contain the point too, so nested scroll views
// all count.
bool Widget::isTouchablePoint(const Vec2& designPoint) const {
    if (!hitTest(designPoint))
        return false;
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    // What a scroll view clips away can't be touched.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* scroll = dynamic_cast<const ScrollView*>(node);
        if (scroll && scroll->isClippingEnabled() && !scroll->hitTest(designPoint))
            return false;
    }
    return true;
}

ScrollView* Widget::getEnclosingScrollView() const {
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* scroll = dynamic_cast<ScrollView*>(node))
            return scroll;
    return nullptr;
}

void Widget::onEnter() {
    Node::onEnter();
    registerListener();
}

void Widget::onExit() {
    // Leaving mid-press clears the touch state quietly: the highlight hook may run, but no
    // Cancelled goes to the callback.
    m_tracking = false;
    m_touchId = -1;
    setHighlighted(false);
    if (m_scrollWatcher) {
        m_scrollWatcher->release();
        m_scrollWatcher = nullptr;
    }
    unregisterListener();
    Node::onExit();
}

void Widget::registerListener() {
    if (m_listener && m_listener->isRegistered())
        return;
    unregisterListener();
    // A fresh listener every time we enter: clean-up on an earlier exit may have unbound the old one.
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->retain();
    m_listener->setSwallowTouches(true);
    // The lambdas hold a bare this, so the listener must be gone before the widget is; onExit and
    // the destructor both unregister it.
    m_listener->onTouchBegan = [this](Touch* touch, Event*) { return handleTouchBegan(touch); };
    m_listener->onTouchMoved = [this](Touch* touch, Event*) { handleTouchMoved(touch); };
    m_listener->onTouchEnded = [this](Touch* touch, Event*) { handleTouchEnded(touch); };
    m_listener->onTouchCancelled = [this](Touch* touch, Event*) { handleTouchCancelled(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

void Widget::unregisterListener() {
    if (!m_listener)
        return;
    if (m_listener->isRegistered())
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
    m_listener->release();
    m_listener = nullptr;
}

bool Widget::handleTouchBegan(Touch* touch) {
    // One finger at a time: a second one goes on to whatever lies below.
    if (m_touchId >= 0 || !m_enabled || !m_touchEnabled || !isRunning())
        return false;
    const Vec2 point = touch->getLocation();
    // Hooks and callbacks run from here on may release the widget; the guard keeps it alive until
    // the handler returns.
    RefGuard<Widget> self(this);
    if (!isTouchablePoint(point)) {
        onTouchMissed(point);
        return false;
    }
    m_tracking = true;
    m_touchId = touch->getID();
    m_touchBeganPosition = point;
    m_touchMovePosition = point;
    if (ScrollView* scroll = getEnclosingScrollView()) {
        assignRetained(m_scrollWatcher, scroll);
        scroll->interceptTouch(TouchEventType::Began, this, point);
    }
    // Tracking is read again because it may have been cleared during the intercept, as
    // cancelTouchForScroll does. The touch stays claimed either way, so its later events still
    // reach the scroll view.
    if (m_tracking)
        onPressStateBegan(point);
    return true;
}

void Widget::handleTouchMoved(Touch* touch) {
    if (touch->getID() != m_touchId)
        return;
    RefGuard<Widget> self(this);
    const Vec2 point = touch->getLocation();
    m_touchMovePosition = point;
    if (m_scrollWatcher) {
        // The local guard is needed because the intercept may lead to onExit, which releases the
        // member and sets it to null.
        RefGuard<ScrollView> watcher(m_scrollWatcher);
        watcher.get()->interceptTouch(TouchEventType::Moved, this, point);
    }
    if (!m_tracking)
        return;
    if (!m_enabled || !m_touchEnabled) {
        // Switched off mid-touch (a popup opened): the touch can no longer become a tap.
        m_tracking = false;
        onPressStateCancelled();
        return;
    }
    onPressStateMoved(point);
}

void Widget::handleTouchEnded(Touch* touch) {
    if (touch->getID() != m_touchId)
        return;
    m_touchId = -1;
    RefGuard<Widget> self(this);
    const Vec2 point = touch->getLocation();
    m_touchEndPosition = point;
    if (m_scrollWatcher) {
        RefGuard<ScrollView> watcher(m_scrollWatcher);
        // The member is cleared before the call while the guard holds its own reference, so code
        // run inside the intercept finds no watcher left over from the finished touch.
        assignRetained(m_scrollWatcher, static_cast<ScrollView*>(nullptr));
        watcher.get()->interceptTouch(TouchEventType::Ended, this, point);
    }
    if (!m_tracking)
        return;
    m_tracking = false;
    if (!m_enabled || !m_touchEnabled) {
        onPressStateCancelled();
        return;
    }
    onPressStateEnded(point);
}

void Widget::handleTouchCancelled(Touch* touch) {
    if (touch->getID() != m_touchId)
        return;
    m_touchId = -1;
    RefGuard<Widget> self(this);
    m_touchEndPosition = touch->getLocation();
    if (m_scrollWatcher) {
        RefGuard<ScrollView> watcher(m_scrollWatcher);
        assignRetained(m_scrollWatcher, static_cast<ScrollView*>(nullptr));
        watcher.get()->interceptTouch(TouchEventType::Cancelled, this, m_touchEndPosition);
    }
    if (!m_tracking)
        return;
    m_tracking = false;
    onPressStateCancelled();
}

// Ends the press but keeps m_touchId and the watcher, so the same finger goes on driving the
// scroll view. Clearing m_tracking before the hook means that a second call, or the later lift,
// reports nothing more.
void Widget::cancelTouchForScroll() {
    if (!m_tracking)
        return;
    RefGuard<Widget> self(this);
    m_tracking = false;
    onPressStateCancelled();
}

void Widget::onPressStateBegan(const Vec2&) {
    setHighlighted(true);
    reportTouch(TouchEventType::Began);
}

void Widget::onPressStateMoved(const Vec2& point) {
    // Sliding off drops the highlight and sliding back restores it, so a press can still end as a
    // tap after a detour.
    setHighlighted(isTouchablePoint(point));
    reportTouch(TouchEventType::Moved);
}

void Widget::onPressStateEnded(const Vec2& point) {
    // Lifted off the widget counts as a change of mind, not a tap.
    const bool onWidget = m_highlighted && isTouchablePoint(point);
    // Cleared only after onWidget has been worked out from it; the other way round, every lift
    // would report Cancelled.
    setHighlighted(false);
    reportTouch(onWidget ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::onPressStateCancelled() {
    setHighlighted(false);
    reportTouch(TouchEventType::Cancelled);
}

void Widget::onTouchMissed(const Vec2&) {}

void Widget::onHighlightChanged(bool) {}

void Widget::setHighlighted(bool highlighted) {
    // Repeated values stop here, so onHighlightChanged runs only on a real change.
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    onHighlightChanged(highlighted);
}

void Widget::reportTouch(TouchEventType type) {
    if (!m_callback)
        return;
    // The callback may drop the widget or replace itself: keep both alive for the call.
    RefGuard<Widget> self(this);
    TouchCallback callback = m_callback;
    callback(this, type);
}

} // namespace engine::ui
