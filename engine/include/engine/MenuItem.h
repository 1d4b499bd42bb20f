#pragma once
// The base of tappable entries in a menu.

#include <functional>

#include "engine/Node.h"

namespace engine {

/// A tappable entry of a Menu: anchor (0.5, 0.5), opacity cascading to its images. The menu calls selected()
/// while a finger is on it, unselected() when it leaves, and activate() when it lifts on it.
class MenuItem : public Node {
public:
    /// What an item calls when activated; the sender is the item.
    using Callback = std::function<void(Ref*)>;

    /// An item with no look of its own.
    static MenuItem* create(Callback callback = nullptr);
    /// Second construction step for subclasses.
    bool initWithCallback(Callback callback);
    /// Second construction step without a callback.
    bool init() override { return initWithCallback(nullptr); }

    /// Calls the callback when enabled (the item is kept alive during the call, which may remove it).
    virtual void activate();
    /// A finger is on the item.
    virtual void selected();
    /// The finger left the item or lifted.
    virtual void unselected();
    /// Enables or disables the item; a disabled item takes no touches and lets them through.
    virtual void setEnabled(bool enabled);
    /// Whether the item takes touches.
    bool isEnabled() const { return m_enabled; }
    /// Whether a finger is on the item.
    bool isSelected() const { return m_selected; }
    /// Replaces the callback.
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    /// Allocates only; create() also runs init and autoreleases.
    MenuItem() = default;

protected:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

} // namespace engine
