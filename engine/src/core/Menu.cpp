/*
 * Turns a touch into the selection and activation of one of the child menu items. The listener
 * made in initWithArray forwards touches to the handlers: a touch that begins on an item starts
 * tracking, moves change the selection, and the end activates the item under the finger.
 * m_tracking and the retained m_selectedItem hold the state between those calls, and leaving the
 * scene resets both.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"

namespace engine {

Menu* Menu::create() {
    return createWithInit<Menu>();
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Vector<MenuItem*> list;
    for (MenuItem* item : items)
        list.pushBack(item);
    return createWithArray(list);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
    return finishCreate(new (std::nothrow) Menu(), [&](Menu* menu) { return menu->initWithArray(items); });
}

bool Menu::init() {
    return initWithArray(Vector<MenuItem*>());
}

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
    if (!Layer::init())
        return false;
    for (MenuItem* item : items)
        addChild(item);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The handlers capture this without retaining it, so the menu and the listener it holds form
    // no reference cycle.
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    assignRetained<EventListenerTouchOneByOne>(m_listener, listener);
    return true;
}

Menu::~Menu() {
    assignRetained<MenuItem>(m_selectedItem, nullptr);
    assignRetained<EventListenerTouchOneByOne>(m_listener, nullptr);
}

void Menu::onEnter() {
    Layer::onEnter();
    // Registered on every entry: clean-up on a removal unbinds it, and the menu may be added again.
    if (m_listener && !m_listener->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

void Menu::onExit() {
    // Leaving in the middle of a touch must end the tracking, or onTouchBegan would refuse every
    // touch once the menu is back.
    if (m_tracking) {
        if (m_selectedItem)
            m_selectedItem->unselected();
        assignRetained<MenuItem>(m_selectedItem, nullptr);
        m_tracking = false;
    }
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(const Vec2& location) const {
    const Vector<Node*>& children = getChildren();
    // Children are sorted by z and drawn in that order, so walking backwards finds the topmost
    // item first.
    for (size_t i = children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(children.at(i));
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        // Testing in the item's own space makes the hit area follow its rotation and scale.
        const Vec2 local = item->convertToNodeSpace(location);
        const Size size = item->getContentSize();
        if (Rect(0.f, 0.f, size.width, size.height).containsPoint(local))
            return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Moves within one item end here and do not restart its selection effect.
    if (item == m_selectedItem)
        return;
    // The item's hooks may drop the last reference to this menu, which is still used after them.
    RefGuard<Menu> keep(this);
    if (m_selectedItem)
        m_selectedItem->unselected();
    assignRetained(m_selectedItem, item);
    if (m_selectedItem)
        m_selectedItem->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // One touch is followed at a time; a second finger is refused until the first ends.
    if (m_tracking || !m_enabled)
        return false;
    // A hidden ancestor hides the menu even though its own flag still says visible.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item)
        return false;
    m_tracking = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!m_tracking)
        return;
    // Off every item this passes null, which clears the selection but keeps tracking, so the
    // finger may slide back on.
    select(itemForTouch(touch->getLocation()));
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!m_tracking)
        return;
    RefGuard<Menu> keep(this);
    MenuItem* item = itemForTouch(touch->getLocation());
    // Unselecting and clearing the selection may release the item before it is activated.
    RefGuard<MenuItem> keepItem(item);
    if (m_selectedItem)
        m_selectedItem->unselected();
    assignRetained<MenuItem>(m_selectedItem, nullptr);
    // Tracking ends before activation because the callback may remove the menu, and onExit would
    // otherwise treat the touch as still open.
    m_tracking = false;
    if (item)
        item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!m_tracking)
        return;
    RefGuard<Menu> keep(this);
    if (m_selectedItem)
        m_selectedItem->unselected();
    assignRetained<MenuItem>(m_selectedItem, nullptr);
    m_tracking = false;
}

} // namespace engine
