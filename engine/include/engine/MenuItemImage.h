#pragma once
// A menu item made from image files.

#include <string>

#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"

namespace engine {

/// A MenuItemSprite whose images are sprites loaded from asset paths (an empty path: no such image).
/// Defined here in the header because the sprites live in the graphics library, above the core.
class MenuItemImage : public MenuItemSprite {
public:
    /// An item of a normal and a selected image file.
    static MenuItemImage* create(const std::string& normalPath, const std::string& selectedPath,
                                 Callback callback = nullptr) {
        return create(normalPath, selectedPath, std::string(), std::move(callback));
    }
    /// An item of a normal, a selected and a disabled image file.
    static MenuItemImage* create(const std::string& normalPath, const std::string& selectedPath,
                                 const std::string& disabledPath, Callback callback) {
        return finishCreate(new (std::nothrow) MenuItemImage(), [&](MenuItemImage* item) {
            return item->initWithNormalImage(normalPath, selectedPath, disabledPath, std::move(callback));
        });
    }
    /// Second construction step for subclasses.
    bool initWithNormalImage(const std::string& normalPath, const std::string& selectedPath,
                             const std::string& disabledPath, Callback callback) {
        Node* normal = normalPath.empty() ? nullptr : Sprite::create(normalPath);
        Node* selected = selectedPath.empty() ? nullptr : Sprite::create(selectedPath);
        Node* disabled = disabledPath.empty() ? nullptr : Sprite::create(disabledPath);
        return initWithNormalSprite(normal, selected, disabled, std::move(callback));
    }

    /// Allocates only; create() also runs init and autoreleases.
    MenuItemImage() = default;
};

} // namespace engine
