#include "engine/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    return finishCreate(new (std::nothrow) MenuItem(),
                        [&](MenuItem* item) { return item->initWithCallback(std::move(callback)); });
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // An item's images fade with it, so an item faded to 0 is invisible yet still tappable.
    setCascadeOpacityEnabled(true);
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback)
        return;
    // The callback may remove this item (and the menu, and the layer): keep both it and itself alive.
    RefGuard<MenuItem> keep(this);
    Callback callback = m_callback;
    callback(this);
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

} // namespace engine
