#pragma once
// Finding a chapter's pieces by the picture they show, wherever they sit in the layer.

#include <string>

#include "Harness.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"

namespace game_test {

/// The menu item whose normal image is path, anywhere under root (depth first), or null.
inline engine::MenuItemSprite* item(engine::Node* root, const std::string& path) {
    if (auto* found = dynamic_cast<engine::MenuItemSprite*>(root))
        if (harness::Harness::state(found->getNormalImage()).texturePath == path)
            return found;
    for (engine::Node* child : root->getChildren())
        if (engine::MenuItemSprite* found = item(child, path))
            return found;
    return nullptr;
}

/// The plain sprite drawn with path, anywhere under root (depth first), not a menu item's own picture; or null.
inline engine::Sprite* sprite(engine::Node* root, const std::string& path) {
    auto* found = dynamic_cast<engine::Sprite*>(root);
    if (found && !dynamic_cast<engine::MenuItem*>(root->getParent()) &&
        harness::Harness::state(found).texturePath == path)
        return found;
    for (engine::Node* child : root->getChildren())
        if (engine::Sprite* inside = sprite(child, path))
            return inside;
    return nullptr;
}

} // namespace game_test
