#pragma once
// A menu item drawn with a text node.

#include "engine/MenuItem.h"

namespace engine {

/// A menu item wrapping a label node (child at (0,0), anchor (0,0); the item takes its content size). Pressed, it
/// zooms to 1.2 times its scale over 0.1 s and back; disabled, the label gets the disabled colour. Subclasses that
/// want another press look override selected()/unselected() and may call MenuItem's plain versions.
class MenuItemLabel : public MenuItem {
public:
    /// The tag of the zoom action.
    static constexpr int kZoomActionTag = 0x5A00;

    /// An item around label.
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    /// Second construction step for subclasses.
    bool initWithLabel(Node* label, Callback callback);

    /// Replaces the label and takes its content size.
    void setLabel(Node* label);
    /// The label.
    Node* getLabel() const { return m_label; }
    /// Takes the label's current content size (after its text changed).
    void updateContentSizeFromLabel();
    /// The colour the label gets while the item is disabled (126,126,126 by default).
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }
    /// The disabled colour.
    const Color3B& getDisabledColor() const { return m_disabledColor; }

    /// Ends the zoom and calls the callback.
    void activate() override;
    /// Shows the pressed look.
    void selected() override;
    /// Shows the normal look.
    void unselected() override;
    /// Enables or disables the item and shows the matching look.
    void setEnabled(bool enabled) override;

    /// Allocates only; create() also runs init and autoreleases.
    MenuItemLabel() = default;

protected:
    Node* m_label = nullptr; // a child
    Color3B m_disabledColor{126, 126, 126};
    Color3B m_colorBackup{255, 255, 255};
    float m_originalScale = 1.f;
};

} // namespace engine
