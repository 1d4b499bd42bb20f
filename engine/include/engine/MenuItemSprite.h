#pragma once
// A menu item drawn with image nodes.

#include "engine/MenuItem.h"

namespace engine {

/// A menu item with a normal, a selected and an optional disabled image (any nodes). The images are children at
/// z 0 at (0,0) with anchor (0,0); the item's content size is the normal image's. It shows the selected image while
/// pressed, and the disabled image when disabled (the normal image when there is none).
class MenuItemSprite : public MenuItem {
public:
    /// An item of the given images; the disabled image may be null.
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                  Callback callback = nullptr);
    /// An item without a disabled image.
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Callback callback = nullptr);
    /// Second construction step for subclasses.
    bool initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback);

    /// Replaces the normal image (appended after the children of equal z) and takes its content size.
    void setNormalImage(Node* image);
    /// Replaces the selected image.
    void setSelectedImage(Node* image);
    /// Replaces the disabled image.
    void setDisabledImage(Node* image);
    /// The normal image.
    Node* getNormalImage() const { return m_normalImage; }
    /// The selected image, or null.
    Node* getSelectedImage() const { return m_selectedImage; }
    /// The disabled image, or null.
    Node* getDisabledImage() const { return m_disabledImage; }

    /// Shows the pressed look.
    void selected() override;
    /// Shows the normal look.
    void unselected() override;
    /// Enables or disables the item and shows the matching look.
    void setEnabled(bool enabled) override;

    /// Allocates only; create() also runs init and autoreleases.
    MenuItemSprite() = default;

protected:
    /// Shows the one image that fits the state.
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image);

    Node* m_normalImage = nullptr; // children, not retained separately
    Node* m_selectedImage = nullptr;
    Node* m_disabledImage = nullptr;
};

} // namespace engine
