#pragma once
// A container of menu items with its own touch handling.

#include <initializer_list>

#include "engine/Layer.h"
#include "engine/Vector.h"

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

/// A layer of menu items with its own swallowing touch listener at its place in the drawing order. A touch begins
/// on the menu only when the menu is visible and enabled with every ancestor visible, and only on the topmost
/// visible, enabled item whose box (0,0,w,h) holds the point (opacity plays no part); otherwise it passes through.
/// Moving selects the item under the finger; lifting unselects and activates the item under the finger.
class Menu : public Layer {
public:
    /// An empty menu.
    static Menu* create();
    /// A menu of the given items (null entries are skipped).
    static Menu* create(std::initializer_list<MenuItem*> items);
    /// A menu of the given items (null entries are skipped).
    template <class... Items> static Menu* create(Items... items) { return create({static_cast<MenuItem*>(items)...}); }
    /// A menu of the items of a vector.
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    /// Second construction step for subclasses.
    bool initWithArray(const Vector<MenuItem*>& items);
    /// Second construction step: an empty menu.
    bool init() override;
    /// Releases what it holds.
    ~Menu() override;

    /// Enables or disables the whole menu.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    /// Whether the menu takes touches.
    bool isEnabled() const { return m_enabled; }

    /// Enters the stage (and binds its touch listener).
    void onEnter() override;
    /// Leaves the stage, dropping a touch in progress.
    void onExit() override;
    /// Claims the touch when it lands on an item it can pick (see the class comment).
    bool onTouchBegan(Touch* touch, Event* event) override;
    /// Selects the item under the finger.
    void onTouchMoved(Touch* touch, Event* event) override;
    /// Unselects and activates the item under the finger.
    void onTouchEnded(Touch* touch, Event* event) override;
    /// Unselects.
    void onTouchCancelled(Touch* touch, Event* event) override;

    /// Allocates only; create() also runs init and autoreleases.
    Menu() = default;

protected:
    /// The topmost visible, enabled item under a design-space point, or null.
    MenuItem* itemForTouch(const Vec2& location) const;

private:
    void select(MenuItem* item);

    EventListenerTouchOneByOne* m_listener = nullptr; // retained
    MenuItem* m_selectedItem = nullptr;               // retained
    bool m_enabled = true;
    bool m_tracking = false;
};

} // namespace engine
