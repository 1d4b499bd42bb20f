/*
 * Shows a press by recolouring the label: selected and unselected swap the two stored colours, and
 * a disabled item ignores both.
 */
#include "toolkit/TQMenuItemLabel.h"

using namespace engine;

TQMenuItemLabel* TQMenuItemLabel::create(Node* label, const MenuItem::Callback& callback) {
    return finishCreate(new (std::nothrow) TQMenuItemLabel(),
                        [&](TQMenuItemLabel* item) { return item->initWithLabel(label, callback); });
}

// Both colours are black until set, so without the setters a press makes no visible difference on
// a black label.
TQMenuItemLabel::TQMenuItemLabel() : normalColor(0, 0, 0), selectColor(0, 0, 0) {}

TQMenuItemLabel::~TQMenuItemLabel() = default;

void TQMenuItemLabel::setNormalColor(const Color3B& color) {
    normalColor = color;
    if (m_label)
        m_label->setColor(color);
}

// Only stored; the label takes it on at the next press.
void TQMenuItemLabel::setSelectColor(const Color3B& color) {
    selectColor = color;
}

// The plain item's steps, not the label item's: the answers change colour instead of zooming.
void TQMenuItemLabel::selected() {
    if (!isEnabled())
        return;
    MenuItem::selected();
    if (m_label)
        m_label->setColor(selectColor);
}

void TQMenuItemLabel::unselected() {
    if (!isEnabled())
        return;
    MenuItem::unselected();
    if (m_label)
        m_label->setColor(normalColor);
}
