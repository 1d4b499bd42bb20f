#pragma once
// A clipped window onto a larger inner container that the finger drags along one axis.

#include "engine/ui/Widget.h"

namespace engine::ui {

/// A vertical or horizontal scrolling list. The view is the content box (setContentSize); what the game adds goes
/// into the inner container, which is never smaller than the view and is top-aligned (vertical) or left-aligned
/// (horizontal) after every resize. Drawing and touches are clipped to the view. A finger that moves more than
/// kDragThreshold along the axis drags the content; a widget inside that held the touch then reports Cancelled.
/// With bounce on, the content may be dragged past its ends and springs back when let go. Motion runs on the
/// node's timers, so it follows the director's clock. Note: getChildren() lists the view's own parts (the inner
/// container and the scroll bar); the game's children are the inner container's.
class ScrollView : public Widget {
public:
    /// The axis the content moves along.
    enum class Direction { Vertical, Horizontal };

    /// How far (points, along the axis) the finger must move before the content follows it.
    static constexpr float kDragThreshold = 10.f;
    /// How long the content takes to spring back after being dragged past an end, in seconds.
    static constexpr float kBounceBackTime = 0.3f;

    /// A vertical scroll view with an empty view.
    static ScrollView* create();
    ~ScrollView() override;

    /// Builds the inner container and the scroll bar.
    bool init() override;

    /// Sets the axis; the content goes back to the top-left.
    void setDirection(Direction direction);
    /// The axis.
    Direction getDirection() const { return m_direction; }
    /// Sets the view size; the inner container grows to cover it and is aligned again.
    void setContentSize(const Size& size) override;
    /// Sets the inner container's size, at least the view size, aligned to the top (vertical) or left (horizontal).
    void setInnerContainerSize(const Size& size);
    /// The inner container's size.
    const Size& getInnerContainerSize() const;
    /// The inner container (its bottom-left corner sits at its position in the view).
    Node* getInnerContainer() const { return m_inner; }
    /// The inner container's position in the view.
    const Vec2& getInnerContainerPosition() const;

    /// Adds child to the inner container.
    void addChild(Node* child) override;
    /// Adds child to the inner container.
    void addChild(Node* child, int localZOrder) override;
    /// Adds child to the inner container.
    void addChild(Node* child, int localZOrder, int tag) override;
    /// The first child of the inner container with this tag, or null.
    Node* getChildByTag(int tag) const override;
    /// Removes a child of the inner container.
    void removeChild(Node* child, bool cleanup = true) override;
    /// Removes the first child of the inner container with this tag.
    void removeChildByTag(int tag, bool cleanup = true) override;
    /// Removes every child of the inner container.
    void removeAllChildren(bool cleanup = true) override;

    /// Lets the content be dragged past its ends and spring back (off by default).
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    /// Whether bounce is on.
    bool isBounceEnabled() const { return m_bounce; }
    /// Clips drawing and touches to the view (on by default).
    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    /// Whether clipping is on.
    bool isClippingEnabled() const { return m_clipping; }

    /// Shows or hides the scroll bar (shown by default while the content is longer than the view).
    void setScrollBarEnabled(bool enabled);
    /// Sets the scroll bar's thickness.
    void setScrollBarWidth(float width);
    /// Sets the scroll bar's distance from the view's corner (right and bottom for vertical, left and bottom for
    /// horizontal).
    void setScrollBarPositionFromCorner(const Vec2& offset);
    /// Sets the scroll bar's colour.
    void setScrollBarColor(const Color3B& color);
    /// Sets the scroll bar's opacity.
    void setScrollBarOpacity(uint8_t opacity);

    /// Scrolls so that percent (0: the top edge of the content at the top of the view; 100: the bottom at the
    /// bottom) is reached after time seconds (at once when time <= 0), decelerating when eased.
    void scrollToPercentVertical(float percent, float time, bool eased);
    /// Scrolls so that percent (0: the left edge at the left; 100: the right edge at the right) is reached after
    /// time seconds (at once when time <= 0), decelerating when eased.
    void scrollToPercentHorizontal(float percent, float time, bool eased);
    /// Where the content stands vertically, in percent (0 at the top; outside 0..100 while bouncing).
    float getScrolledPercentVertical() const;
    /// Where the content stands horizontally, in percent (0 at the left; outside 0..100 while bouncing).
    float getScrolledPercentHorizontal() const;
    /// Whether the content is moving on its own (a scroll-to or a spring-back).
    bool isAutoScrolling() const { return m_autoScrolling; }
    /// Whether a finger is dragging the content now.
    bool isDragging() const { return m_captured; }

    /// Clips its subtree to the view while drawing.
    void visit(Renderer& renderer, const AffineTransform& parentToDesign) override;

    /// Watches a touch that sender (this view or a widget inside it) holds: the view drags its content once the
    /// finger has moved far enough and then takes the touch from sender.
    void interceptTouch(TouchEventType type, Widget* sender, const Vec2& point);

    /// Stops any motion and the drag.
    void onExit() override;

protected:
    ScrollView() = default;

    /// Own touches on the view's empty parts drag the content too.
    void onPressStateBegan(const Vec2& point) override;
    /// Own touches on the view's empty parts drag the content too.
    void onPressStateMoved(const Vec2& point) override;
    /// Own touches on the view's empty parts drag the content too.
    void onPressStateEnded(const Vec2& point) override;
    /// Own touches on the view's empty parts drag the content too.
    void onPressStateCancelled() override;

private:
    bool canScroll() const;
    bool canMoveContent() const;
    float axisOf(const Vec2& v) const;
    Vec2 minPosition() const;
    Vec2 clampToBounds(const Vec2& position) const;
    void setInnerPosition(const Vec2& position);
    void alignInner();
    void dragBy(float delta);
    void endDrag();
    void startAutoScroll(const Vec2& target, float time, bool eased);
    void stepAutoScroll(float dt);
    void stopAutoScroll();
    void updateScrollBar();

    Direction m_direction = Direction::Vertical;
    Node* m_inner = nullptr;     // a child of this node
    Node* m_scrollBar = nullptr; // a child of this node
    Size m_requestedInnerSize;
    bool m_bounce = false;
    bool m_clipping = true;

    bool m_scrollBarEnabled = true;
    float m_scrollBarWidth = 4.f;
    Vec2 m_scrollBarCorner{2.f, 2.f};

    bool m_dragging = false; // a touch is being watched
    bool m_captured = false; // ... and it drags the content
    Vec2 m_dragStart;
    Vec2 m_lastPoint;

    bool m_autoScrolling = false;
    bool m_autoEased = false;
    Vec2 m_autoStart;
    Vec2 m_autoTarget;
    double m_autoElapsed = 0.0;
    double m_autoDuration = 0.0;
};

} // namespace engine::ui
