#pragma once
// The base of the interactive widgets: flags, hit testing and a touch callback.

#include <functional>

#include "engine/Node.h"
#include "engine/ui/TouchEventType.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

namespace engine::ui {

class ScrollView;

/// A node that takes touches through its own swallowing one-by-one listener, bound at its scene-graph priority.
/// A touch is taken when the widget is visible with all its ancestors, enabled, touch-enabled, and the point lies
/// in its content rect and inside every clipping scroll view that holds it. The widget is "pressed" while the
/// finger stays on it. Anchor (0.5, 0.5).
class Widget : public Node {
public:
    /// What the game hears: the widget (as sender) and the stage of the touch.
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    /// A plain widget (no look of its own).
    static Widget* create();
    ~Widget() override;

    /// Sets the centre anchor.
    bool init() override;

    /// Sets the callback for the widget's touches (an empty one silences them).
    void addTouchEventListener(TouchCallback callback);
    /// Switches the widget on or off; a disabled widget takes no touches (one in progress ends as Cancelled).
    virtual void setEnabled(bool enabled);
    /// Whether the widget is on.
    bool isEnabled() const { return m_enabled; }
    /// Switches touch handling on or off (on by default); a touch in progress ends as Cancelled.
    virtual void setTouchEnabled(bool enabled);
    /// Whether touch handling is on.
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// Whether a finger is down on the widget now.
    bool isHighlighted() const { return m_highlighted; }

    /// Where the current (or last) touch began, in design space.
    const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
    /// Where the current (or last) touch was at its latest move, in design space.
    const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
    /// Where the last touch ended, in design space.
    const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

    /// Whether a design-space point lies in the content rect (only the widget's own shape, no other checks).
    virtual bool hitTest(const Vec2& designPoint) const;
    /// Whether a design-space point may touch this widget: the hit test, visible ancestors and the clipping of
    /// every enclosing scroll view.
    bool isTouchablePoint(const Vec2& designPoint) const;
    /// The nearest scroll view this widget lies in, or null.
    ScrollView* getEnclosingScrollView() const;

    /// Starts listening for touches.
    void onEnter() override;
    /// Stops listening and forgets a touch in progress.
    void onExit() override;

    /// A scroll view took the drag over: the touch ends for this widget as Cancelled (the scroll view calls it).
    void cancelTouchForScroll();

protected:
    Widget() = default;

    /// The finger went down on the widget; the base marks it pressed and reports Began.
    virtual void onPressStateBegan(const Vec2& point);
    /// The finger moved; the base follows whether it is still on the widget and reports Moved.
    virtual void onPressStateMoved(const Vec2& point);
    /// The finger went up; the base reports Ended when it was still on the widget, Cancelled when not.
    virtual void onPressStateEnded(const Vec2& point);
    /// The touch was taken away; the base reports Cancelled.
    virtual void onPressStateCancelled();
    /// A finger went down somewhere this widget was not hit (while it listens; edit boxes give up the focus).
    virtual void onTouchMissed(const Vec2& point);
    /// The pressed look changed (buttons show their pressed image).
    virtual void onHighlightChanged(bool highlighted);
    /// Reports a stage of the touch to the game's callback.
    void reportTouch(TouchEventType type);
    /// Marks the widget pressed or not and updates its look.
    void setHighlighted(bool highlighted);

private:
    bool handleTouchBegan(Touch* touch);
    void handleTouchMoved(Touch* touch);
    void handleTouchEnded(Touch* touch);
    void handleTouchCancelled(Touch* touch);
    void registerListener();
    void unregisterListener();

    TouchCallback m_callback;
    EventListenerTouchOneByOne* m_listener = nullptr; // retained
    bool m_enabled = true;
    bool m_touchEnabled = true;
    bool m_highlighted = false;
    int m_touchId = -1;                    // the finger the listener claimed, or -1
    bool m_tracking = false;               // this widget still owns the touch it claimed
    ScrollView* m_scrollWatcher = nullptr; // retained: the scroll view that watches the touch with us
    Vec2 m_touchBeganPosition;
    Vec2 m_touchMovePosition;
    Vec2 m_touchEndPosition;
};

} // namespace engine::ui
