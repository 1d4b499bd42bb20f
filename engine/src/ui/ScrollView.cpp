/*
 * Shows a window onto a larger inner node that holds the children and moves by drag or by timed
 * motion. Its position runs from view size minus inner size up to 0 on each axis, and the percent
 * methods, bounds and scroll bar are all worked out from that range. Touches reach interceptTouch,
 * which turns them into a drag once the finger has moved far enough. Drags and timed motion both
 * move the content through setInnerPosition, so the bar follows. Letting go past an end starts a
 * timed motion back to the bounds.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"

namespace engine::ui {

namespace {

// Names the scheduled step, so stopAutoScroll can cancel just that one.
const char* const kMotionKey = "engine.ui.ScrollView.motion";

/// The thin bar that shows where the view stands in its content.
class ScrollBar : public Node {
public:
    ScrollBar() = default;
    void draw(Renderer& renderer, const AffineTransform& toDesign) override {
        const Color3B color = getDisplayedColor();
        renderer.fillRect(getContentSize(), toDesign, Color4B(color.r, color.g, color.b, getDisplayedOpacity()));
    }
};

// Starts fast and slows towards the end: halfway through the time, 0.5 gives 0.75 of the way.
float easeOut(float f) {
    return 1.f - (1.f - f) * (1.f - f);
}

} // namespace

ScrollView* ScrollView::create() {
    return finishCreate(new (std::nothrow) ScrollView(), [](ScrollView* s) { return s->init(); });
}

ScrollView::~ScrollView() = default;

bool ScrollView::init() {
    if (!Widget::init())
        return false;
    setAnchorPoint(Vec2::ZERO);
    m_inner = Node::create();
    if (!m_inner)
        return false;
    // The call names Node because this class's own addChild puts children into m_inner, which
    // can't hold itself.
    Node::addChild(m_inner, 0, 0);
    m_scrollBar = createWithInit<ScrollBar>();
    if (!m_scrollBar)
        return false;
    m_scrollBar->setColor(Color3B::WHITE);
    m_scrollBar->setOpacity(200);
    // Added to the view rather than to m_inner, so the bar stays put while the content moves, and
    // at order 1 it is drawn above it.
    Node::addChild(m_scrollBar, 1, 0);
    alignInner();
    return true;
}

// Also stops any motion and puts the content back at its top left start.
void ScrollView::setDirection(Direction direction) {
    m_direction = direction;
    stopAutoScroll();
    alignInner();
}

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // The size can be set before init has made the inner node. Once it exists, a new view size
    // also puts the content back at its start.
    if (m_inner)
        alignInner();
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // The wanted size is kept apart from the size in use, so a view that grows past it and shrinks
    // again gets it back.
    m_requestedInnerSize = size;
    stopAutoScroll();
    alignInner();
}

const Size& ScrollView::getInnerContainerSize() const {
    return m_inner->getContentSize();
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return m_inner->getPosition();
}

// Makes the inner node at least as large as the view, so the lower bound of its position is never
// above 0. A view 300 high with 1000 asked for puts the node at y -700, which shows its top.
void ScrollView::alignInner() {
    const Size& view = getContentSize();
    const Size inner(std::max(m_requestedInnerSize.width, view.width),
                     std::max(m_requestedInnerSize.height, view.height));
    m_inner->setContentSize(inner);
    // Top edge of the content at the top of the view, left edge at the left.
    setInnerPosition(Vec2(0.f, view.height - inner.height));
}

// Children belong to the inner node, so the add, find and remove methods here all pass through to
// it.
void ScrollView::addChild(Node* child) {
    m_inner->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    m_inner->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    m_inner->addChild(child, localZOrder, tag);
}

Node* ScrollView::getChildByTag(int tag) const {
    return m_inner->getChildByTag(tag);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    m_inner->removeChild(child, cleanup);
}

void ScrollView::removeChildByTag(int tag, bool cleanup) {
    m_inner->removeChildByTag(tag, cleanup);
}

void ScrollView::removeAllChildren(bool cleanup) {
    m_inner->removeAllChildren(cleanup);
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    m_scrollBarEnabled = enabled;
    updateScrollBar();
}

void ScrollView::setScrollBarWidth(float width) {
    m_scrollBarWidth = std::max(0.f, width);
    updateScrollBar();
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& offset) {
    m_scrollBarCorner = offset;
    updateScrollBar();
}

void ScrollView::setScrollBarColor(const Color3B& color) {
    m_scrollBar->setColor(color);
}

void ScrollView::setScrollBarOpacity(uint8_t opacity) {
    m_scrollBar->setOpacity(opacity);
}

// --- Geometry ------------------------------------------------------------------------------------------------

float ScrollView::axisOf(const Vec2& v) const {
    return m_direction == Direction::Vertical ? v.y : v.x;
}

// The position that shows the top and the right edge of the content. The y axis points up, so
// scrolling down raises y towards 0.
Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    return Vec2(view.width - inner.width, view.height - inner.height);
}

Vec2 ScrollView::clampToBounds(const Vec2& position) const {
    const Vec2 low = minPosition();
    // std::clamp needs its low bound not above its high one, which alignInner ensures by keeping
    // the inner node at least as large as the view.
    return Vec2(std::clamp(position.x, low.x, 0.f), std::clamp(position.y, low.y, 0.f));
}

// Positions must be set through here, or the scroll bar would show the old place.
void ScrollView::setInnerPosition(const Vec2& position) {
    m_inner->setPosition(position);
    updateScrollBar();
}

float ScrollView::getScrolledPercentVertical() const {
    const float range = -minPosition().y;
    // Content that fits has no range, and the division below would be by zero.
    if (range <= 0.f)
        return 0.f;
    // With a range of 700, y -700 gives 0, y -350 gives 50 and y 0 gives 100. During a bounce the
    // result can fall below 0 or go above 100.
    return 100.f * (m_inner->getPositionY() + range) / range;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float range = -minPosition().x;
    if (range <= 0.f)
        return 0.f;
    // The sign is turned round compared with the vertical case: x starts at 0 for 0 percent and
    // falls to -range for 100.
    return 100.f * -m_inner->getPositionX() / range;
}

void ScrollView::updateScrollBar() {
    // The view can be laid out during init before the bar has been made.
    if (!m_scrollBar)
        return;
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    const bool vertical = m_direction == Direction::Vertical;
    const float viewLength = vertical ? view.height : view.width;
    const float innerLength = vertical ? inner.height : inner.width;
    // The corner offset is left free at both ends of the track.
    const float track = viewLength - 2.f * (vertical ? m_scrollBarCorner.y : m_scrollBarCorner.x);
    if (!m_scrollBarEnabled || innerLength <= viewLength || track <= 0.f || m_scrollBarWidth <= 0.f) {
        m_scrollBar->setVisible(false);
        return;
    }
    // The bar takes the same share of the track as the view takes of the content, but is never
    // shorter than it is wide. View 300, content 1000 and offset 10 give a track of 280 and a
    // length of 84.
    const float length = std::max(m_scrollBarWidth, track * viewLength / innerLength);
    // Clamped so that the bar stops at the end of its track while the content bounces past.
    const float percent =
        std::clamp((vertical ? getScrolledPercentVertical() : getScrolledPercentHorizontal()) / 100.f, 0.f, 1.f);
    m_scrollBar->setVisible(true);
    if (vertical) {
        m_scrollBar->setContentSize(Size(m_scrollBarWidth, length));
        // The bar starts at the top and moves down by the free part of the track. In the same
        // example, 50 percent puts its top at 192 and its lower edge at 108, the middle of the
        // view.
        const float top = view.height - m_scrollBarCorner.y - percent * (track - length);
        m_scrollBar->setPosition(view.width - m_scrollBarCorner.x - m_scrollBarWidth, top - length);
    } else {
        m_scrollBar->setContentSize(Size(length, m_scrollBarWidth));
        m_scrollBar->setPosition(m_scrollBarCorner.x + percent * (track - length), m_scrollBarCorner.y);
    }
}

// --- Drawing -------------------------------------------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToDesign) {
    if (!isVisible())
        return;
    const AffineTransform toDesign = parentToDesign.concat(getNodeToParentTransform());
    if (!m_clipping) {
        visitChildrenAndSelf(renderer, toDesign);
        return;
    }
    // The bar is a child as well, so it is clipped to the view along with the content.
    renderer.pushClip(toDesign.applyToRect(Rect(Vec2::ZERO, getContentSize())));
    visitChildrenAndSelf(renderer, toDesign);
    renderer.popClip();
}

// --- Touches -------------------------------------------------------------------------------------------------

bool ScrollView::canScroll() const {
    return isEnabled() && isTouchEnabled() && isRunning();
}

bool ScrollView::canMoveContent() const {
    // Without bounce, content no longer than the view has nowhere to go, so the widgets in it keep their touches.
    return m_bounce || axisOf(minPosition()) < 0.f;
}

// Follows one touch from start to finish, either the view's own from the onPressState methods or
// one that another widget passes on as sender. m_dragging means the touch is being followed, and
// m_captured that it has become a scroll. The guard keeps the view alive while the sender reacts
// to being cancelled.
void ScrollView::interceptTouch(TouchEventType type, Widget* sender, const Vec2& point) {
    RefGuard<ScrollView> self(this);
    switch (type) {
    case TouchEventType::Began:
        m_dragging = canScroll();
        m_captured = false;
        m_dragStart = point;
        m_lastPoint = point;
        if (m_dragging && canMoveContent())
            stopAutoScroll(); // the finger catches the content
        break;
    case TouchEventType::Moved:
        if (!m_dragging)
            return;
        // Scrolling may be switched off while the finger is down. The drag then ends at once, and
        // content past an end still returns.
        if (!canScroll()) {
            endDrag();
            return;
        }
        if (!m_captured) {
            // Only movement along the scroll direction counts. Until it exceeds the threshold the
            // sender keeps the touch, so a slightly unsteady tap still works.
            if (!canMoveContent() || std::fabs(axisOf(point - m_dragStart)) <= kDragThreshold)
                return;
            m_captured = true;
            m_lastPoint = m_dragStart; // the content follows the finger from where it went down
            // Sent once, at capture, so the widget under the finger does not also act on the
            // release.
            if (sender && sender != this)
                sender->cancelTouchForScroll();
        }
        dragBy(axisOf(point - m_lastPoint));
        m_lastPoint = point;
        break;
    case TouchEventType::Ended:
    case TouchEventType::Cancelled:
        if (m_dragging)
            endDrag();
        break;
    }
}

// With bounce, a finger movement of 20 shifts the content by 20 inside the bounds, but by 10 if it
// is already past an end.
void ScrollView::dragBy(float delta) {
    Vec2 position = m_inner->getPosition();
    // The difference from the clamped position shows whether the content is already past an end
    // before this step.
    const Vec2 bounded = clampToBounds(position);
    // Past an end the content moves at half the finger's pace, so a bounce feels like stretching.
    if (axisOf(position - bounded) != 0.f)
        delta *= 0.5f;
    if (m_direction == Direction::Vertical)
        position.y += delta;
    else
        position.x += delta;
    if (!m_bounce)
        position = clampToBounds(position);
    setInnerPosition(position);
}

// The flags are cleared first, so a later move of the same touch is ignored.
void ScrollView::endDrag() {
    m_dragging = false;
    m_captured = false;
    const Vec2 position = m_inner->getPosition();
    const Vec2 bounded = clampToBounds(position);
    // Only content left outside its bounds moves on; inside them it stays where the finger let go.
    if (!(bounded == position))
        startAutoScroll(bounded, kBounceBackTime, true);
}

void ScrollView::onPressStateBegan(const Vec2& point) {
    Widget::onPressStateBegan(point);
    interceptTouch(TouchEventType::Began, this, point);
}

void ScrollView::onPressStateMoved(const Vec2& point) {
    Widget::onPressStateMoved(point);
    interceptTouch(TouchEventType::Moved, this, point);
}

void ScrollView::onPressStateEnded(const Vec2& point) {
    Widget::onPressStateEnded(point);
    interceptTouch(TouchEventType::Ended, this, point);
}

void ScrollView::onPressStateCancelled() {
    Widget::onPressStateCancelled();
    // A cancel carries no point, so the last one seen is passed on.
    interceptTouch(TouchEventType::Cancelled, this, m_lastPoint);
}

void ScrollView::onExit() {
    // A touch under way must not go on as a drag once the view is back on stage.
    m_dragging = false;
    m_captured = false;
    Widget::onExit();
}

// --- Motion --------------------------------------------------------------------------------------------------

void ScrollView::scrollToPercentVertical(float percent, float time, bool eased) {
    const float range = -minPosition().y;
    const float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    // Reverses the sum in getScrolledPercentVertical: with a range of 700, 25 percent gives y
    // -525. The other axis keeps its current position.
    startAutoScroll(Vec2(m_inner->getPositionX(), -range + range * p), time, eased);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool eased) {
    const float range = -minPosition().x;
    const float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    // Here 0 percent is x 0, the left edge, and 100 percent is -range.
    startAutoScroll(Vec2(-range * p, m_inner->getPositionY()), time, eased);
}

// Moves the content to the target over the given seconds. The target is not clamped here, so
// callers must pass one within the bounds.
void ScrollView::startAutoScroll(const Vec2& target, float time, bool eased) {
    // A time of zero or less jumps straight there, so a scheduled motion always has a duration
    // above zero to divide by.
    if (time <= 0.f) {
        stopAutoScroll();
        setInnerPosition(target);
        return;
    }
    m_autoScrolling = true;
    m_autoEased = eased;
    // Starting from the current position lets a new motion take over from a running one without a
    // jump.
    m_autoStart = m_inner->getPosition();
    m_autoTarget = target;
    m_autoElapsed = 0.0;
    m_autoDuration = time;
    schedule([this](float dt) { stepAutoScroll(dt); }, kMotionKey);
}

void ScrollView::stepAutoScroll(float dt) {
    if (!m_autoScrolling)
        return;
    m_autoElapsed += dt;
    // The same tolerance as the timers: "1.5 s" ends on the 90th frame of 1/60 s, not the 91st.
    if (m_autoElapsed + 1e-6 >= m_autoDuration) {
        // The last step sets the exact target, so rounding in the blend leaves no remainder.
        const Vec2 target = m_autoTarget;
        stopAutoScroll();
        setInnerPosition(target);
        return;
    }
    // Below the end time, so this fraction stays under 1 apart from float rounding.
    float f = static_cast<float>(m_autoElapsed / m_autoDuration);
    if (m_autoEased)
        f = easeOut(f);
    setInnerPosition(m_autoStart + (m_autoTarget - m_autoStart) * f);
}

void ScrollView::stopAutoScroll() {
    // Callers need not know whether a motion is running: without one this does nothing.
    if (!m_autoScrolling)
        return;
    m_autoScrolling = false;
    unschedule(kMotionKey);
}

} // namespace engine::ui
