/*
 * Makes a node, usually text, act as a menu item that grows while pressed and changes colour while
 * disabled. The label is the item's child and gives it its size. Pressing and releasing start
 * zooms under one shared tag, so each replaces the last, and m_originalScale remembers the scale
 * to return to.
 */
#include "engine/MenuItemLabel.h"

#include "engine/actions/ScaleTo.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    return finishCreate(new (std::nothrow) MenuItemLabel(),
                        [&](MenuItemLabel* item) { return item->initWithLabel(label, std::move(callback)); });
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    if (!label || !initWithCallback(std::move(callback)))
        return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (!label || label == m_label)
        return;
    if (m_label)
        removeChild(m_label, true);
    m_label = label;
    // addChild ignores a node that already has a parent; passing false keeps the label's actions
    // and timers.
    label->removeFromParent(false);
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(Vec2::ZERO);
    addChild(label);
    m_colorBackup = label->getColor();
    if (!m_enabled)
        label->setColor(m_disabledColor);
    updateContentSizeFromLabel();
}

void MenuItemLabel::updateContentSizeFromLabel() {
    if (m_label)
        setContentSize(m_label->getContentSize());
}

void MenuItemLabel::activate() {
    if (!m_enabled)
        return;
    // The zoom is cut short so that the callback finds the item at its resting scale.
    stopActionByTag(kZoomActionTag);
    setScale(m_originalScale);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!m_enabled)
        return;
    MenuItem::selected();
    // During a zoom the current scale is a passing value. Pressing again at 1.1 on the way back to
    // 1 would otherwise record 1.1 and grow to 1.32 instead of 1.2.
    if (getActionByTag(kZoomActionTag)) {
        stopActionByTag(kZoomActionTag);
    } else {
        m_originalScale = getScale();
    }
    Action* zoom = ScaleTo::create(0.1f, m_originalScale * 1.2f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!m_enabled)
        return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(0.1f, m_originalScale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Only a real change may touch the backup; disabling twice would otherwise save the disabled
    // colour as the normal one.
    if (m_enabled != enabled && m_label) {
        if (enabled) {
            m_label->setColor(m_colorBackup);
        } else {
            m_colorBackup = m_label->getColor();
            m_label->setColor(m_disabledColor);
        }
    }
    MenuItem::setEnabled(enabled);
}

} // namespace engine
