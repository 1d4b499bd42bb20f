/*
 * Keeps the scene tree and carries transforms, look, drawing and lifecycle calls through it. A
 * parent holds its children in a list sorted by z, and m_parent is a plain back pointer that has
 * to change along with that list. Entering, exiting and cleaning up pass from parent to child,
 * with m_running and m_transitionFinished recording the stage reached. World transforms and
 * displayed colours are worked out on each call by following the parents. Actions, timers and
 * listeners live in the Director's managers with the node as target, so cleanup and the destructor
 * unbind them there.
 */
#include "engine/Node.h"

#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/actions/Action.h"

namespace engine {

// Reserved for scheduleUpdate: unscheduleUpdate removes by this key, so other timers on a node
// need different ones.
const std::string Node::kUpdateKey = "engine.update";

Node::Node() = default;

Node::~Node() {
    // A node destroyed without clean-up (never added, or removed without it) still owns registrations.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    // Children retained elsewhere outlive this node and must not keep a pointer to it.
    for (Node* child : m_children)
        child->m_parent = nullptr;
}

Node* Node::create() {
    return createWithInit<Node>();
}

bool Node::init() {
    return true;
}

// --- Tree ----------------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The child keeps the z and tag it was given before it was added.
    if (child)
        addChild(child, child->getLocalZOrder(), child->getTag());
}

void Node::addChild(Node* child, int localZOrder) {
    if (child)
        addChild(child, localZOrder, child->getTag());
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this)
        return;
    if (child->m_parent) {
        // A node has one place in the tree; moving it takes an explicit removal first.
        log(LogLevel::Warning, "addChild: the node already has a parent; ignored");
        return;
    }
    // insertChild sorts by the z stored in the child, so it has to be set before the insertion.
    child->m_localZOrder = localZOrder;
    child->m_tag = tag;
    child->m_parent = this;
    insertChild(child);
    if (m_running) {
        // onEnter may remove the child again and drop its last reference.
        RefGuard<Node> guard(child);
        child->onEnter();
        // Checked again because onEnter may have detached or moved the child. If this node's own
        // transition is still running, the child gets the call later, together with its siblings.
        if (m_transitionFinished && child->m_parent == this && child->m_running)
            child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child) {
    // Sorted by z; a newcomer goes after every sibling of equal z. Only comparisons, never arithmetic on z,
    // so z may be the largest int.
    size_t index = m_children.size();
    // With siblings at z -1, 0, 0 and 5, a new child of z 0 passes only the 5 and lands at index
    // 3.
    while (index > 0 && m_children.at(index - 1)->m_localZOrder > child->m_localZOrder)
        --index;
    m_children.insert(index, child);
}

// If several children share a tag, the first in z order is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    const long index = m_children.getIndex(child);
    if (index >= 0)
        detachChild(static_cast<size_t>(index), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // The size is read again each round, because a child's exit or cleanup may itself change the
    // list.
    while (!m_children.empty())
        detachChild(m_children.size() - 1, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    // The list may hold the last reference, so the guard keeps the child alive until this function
    // ends.
    RefGuard<Node> guard(m_children.at(index));
    Node* child = guard.get();
    // The child exits and cleans up while still attached, so its hooks can reach the parent.
    if (child->m_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // onExit or cleanup may have moved things around: find the child again.
    const long now = m_children.getIndex(child);
    // A hook has already detached the child, and perhaps added it elsewhere, so its m_parent must
    // be left alone.
    if (now < 0)
        return;
    child->m_parent = nullptr;
    m_children.erase(static_cast<size_t>(now));
}

void Node::setLocalZOrder(int z) {
    if (!m_parent) {
        m_localZOrder = z;
        return;
    }
    // Taking the node out of the list may release its last reference before it is put back.
    RefGuard<Node> guard(this);
    Vector<Node*>& siblings = m_parent->m_children;
    // The z changes only while the node is out of the list, which keeps the list sorted
    // throughout. Even an unchanged z moves the node behind its siblings of equal z.
    siblings.eraseObject(this);
    m_localZOrder = z;
    m_parent->insertChild(this);
}

// --- Geometry ------------------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    m_position = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
}

// Turns the fractional anchor into local units: (0.5, 0.5) on a 100x50 node is (50, 25).
Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
}

void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
}

// A plain node has nothing to mirror, so the value is dropped and isFlippedX reports false.
void Node::setFlippedX(bool) {}

bool Node::isFlippedX() const {
    return false;
}

AffineTransform Node::getNodeToParentTransform() const {
    // local -> parent: p + R(S(q - anchor)), R clockwise in a y-up space.
    const double radians = static_cast<double>(m_rotation) * M_PI / 180.0;
    const float cosR = m_rotation == 0.f ? 1.f : static_cast<float>(std::cos(radians));
    const float sinR = m_rotation == 0.f ? 0.f : static_cast<float>(std::sin(radians));
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = m_position;
    // Makes the position name the unscaled lower-left corner, while scale and rotation still pivot
    // on the anchor.
    if (m_ignoreAnchorPointForPosition)
        origin += anchor;
    AffineTransform t;
    // At 90 degrees a = 0 and b = -1, so the point (1, 0) goes to (0, -1), a clockwise turn with y
    // up.
    t.a = cosR * m_scaleX;
    t.b = -sinR * m_scaleX;
    t.c = sinR * m_scaleY;
    t.d = cosR * m_scaleY;
    // The translation is chosen so that the anchor lands on origin. A 100x100 node centred on
    // (200, 200) at scale 2 gets tx = 200 - 2 * 50 = 100, and its middle maps to 100 + 2 * 50 =
    // 200.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is put on the left because it applies after everything below it; the root's
    // own transform is included.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(const Vec2& localPoint) const {
    return getNodeToWorldTransform().apply(localPoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

// The box is in the parent's space and covers this node's content size only, not its children.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0.f, 0.f, m_contentSize.width, m_contentSize.height));
}

// --- Look ----------------------------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    m_visible = visible;
}

void Node::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
}

uint8_t Node::getDisplayedOpacity() const {
    // Inheritance stops at the first parent that does not cascade, whatever lies above it.
    if (!m_parent || !m_parent->m_cascadeOpacity)
        return m_opacity;
    const unsigned parent = m_parent->getDisplayedOpacity();
    // Adding 127 rounds to nearest: 200 * 200 / 255 is 156.86 and gives 157, where plain division
    // would give 156.
    return static_cast<uint8_t>((m_opacity * parent + 127u) / 255u);
}

void Node::setColor(const Color3B& color) {
    m_color = color;
}

Color3B Node::getDisplayedColor() const {
    if (!m_parent || !m_parent->m_cascadeColor)
        return m_color;
    const Color3B parent = m_parent->getDisplayedColor();
    // Same rounding as for opacity; a channel of 255 leaves the other factor unchanged.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((unsigned(a) * b + 127u) / 255u); };
    return {mul(m_color.r, parent.r), mul(m_color.g, parent.g), mul(m_color.b, parent.b)};
}

// --- Drawing -------------------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToDesign) {
    // Skips the whole subtree, whatever the children's own flags say.
    if (!m_visible)
        return;
    visitChildrenAndSelf(renderer, parentToDesign.concat(getNodeToParentTransform()));
}

void Node::visitChildrenAndSelf(Renderer& renderer, const AffineTransform& toDesign) {
    // Children of negative z are drawn behind this node and the rest in front; i carries over
    // between the two loops. The count is taken once, so drawing must not change the child list.
    size_t i = 0;
    const size_t n = m_children.size();
    for (; i < n && m_children.at(i)->m_localZOrder < 0; ++i)
        m_children.at(i)->visit(renderer, toDesign);
    draw(renderer, toDesign);
    for (; i < n; ++i)
        m_children.at(i)->visit(renderer, toDesign);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// --- Lifecycle -----------------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their hooks is entered at once by
    // addChild. The loop then skips it as already running.
    m_running = true;
    m_transitionFinished = false;
    // A child's onEnter may add or remove siblings: walk a retained copy and skip what changed.
    Vector<Node*> children(m_children);
    for (Node* child : children)
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    m_transitionFinished = true;
    // The copy retains the children while their hooks change the real list; those that left or
    // stopped running are skipped.
    Vector<Node*> children(m_children);
    for (Node* child : children)
        if (child->m_parent == this && child->m_running)
            child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Cleared first, so that a child added by an exit hook is not entered under a node that is
    // leaving.
    m_running = false;
    m_transitionFinished = false;
    Vector<Node*> children(m_children);
    for (Node* child : children)
        if (child->m_parent == this && child->m_running)
            child->onExit();
}

// Unbinds the whole subtree from the Director's managers but leaves the tree itself intact. A node
// used again afterwards has to register anew, as Menu does in onEnter.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Vector<Node*> children(m_children);
    for (Node* child : children)
        child->cleanup();
}

// --- Actions -------------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Timers --------------------------------------------------------------------------------------------------

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, key);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.f, key);
}

void Node::scheduleUpdate() {
    // The callback holds a bare this, which works because cleanup and the destructor unschedule
    // everything bound to the node.
    schedule([this](float dt) { update(dt); }, 0.f, kUpdateKey);
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::update(float) {}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

} // namespace engine
