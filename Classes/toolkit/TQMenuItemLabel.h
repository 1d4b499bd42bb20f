#pragma once
// A label menu item whose text changes colour while it is pressed, where the plain one would zoom.

#include "engine/MenuItemLabel.h"

/// A label item with a normal and a pressed colour.
class TQMenuItemLabel : public engine::MenuItemLabel {
public:
    /// An item around label calling callback; null on failure.
    static TQMenuItemLabel* create(engine::Node* label, const engine::MenuItem::Callback& callback);
    /// Allocates only; create() also initialises.
    TQMenuItemLabel();
    ~TQMenuItemLabel() override;

    /// Keeps the colour shown while not pressed and shows it at once.
    void setNormalColor(const engine::Color3B& color);
    /// Keeps the colour shown while pressed.
    void setSelectColor(const engine::Color3B& color);

    /// Pressed: the pressed colour (an item that is off stays as it is).
    void selected() override;
    /// Released or left: the normal colour (an item that is off stays as it is).
    void unselected() override;

    /// The label's colour while not pressed.
    engine::Color3B normalColor;
    /// The label's colour while pressed.
    engine::Color3B selectColor;
};
