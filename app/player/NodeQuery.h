#pragma once
// Finding what a script names on screen: visible nodes drawn with an image, labels by their text.

#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"

namespace morvanlit {

/// True when node and every ancestor are visible.
bool isShown(const engine::Node* node);

/// The shown nodes under root in drawing order (children with z < 0, the node, children with z >= 0).
std::vector<engine::Node*> shownInDrawingOrder(engine::Node* root);

/// Shown sprites and buttons whose image path ends with path, topmost first.
std::vector<engine::Node*> findByImage(engine::Node* root, const std::string& path);

/// Shown labels whose text starts with text, topmost first.
std::vector<engine::Node*> findByLabel(engine::Node* root, const std::string& text);

/// True for the class names of the game's scene layers: IntroScene, MainScene and GameScene followed by digits.
bool isSceneLayerName(const std::string& name);

/// The class name of the first child of scene that is one of the game's scene layers, or empty. Each class is
/// looked at once, so asking every frame costs a short walk over the scene's children.
std::string sceneLayerName(const engine::Node* scene);

/// The first child of parent that is a T, or null. Whether a class is a T is worked out once per class, so asking
/// every frame costs a short walk over the children rather than a cast of each.
template <class T> T* firstChildOfType(const engine::Node* parent) {
    static std::unordered_map<std::type_index, bool> isT;
    if (!parent)
        return nullptr;
    for (engine::Node* child : parent->getChildren()) {
        auto it = isT.find(std::type_index(typeid(*child)));
        if (it == isT.end())
            it = isT.emplace(std::type_index(typeid(*child)), dynamic_cast<T*>(child) != nullptr).first;
        if (it->second)
            return dynamic_cast<T*>(child);
    }
    return nullptr;
}

/// The centre of node's content box in design space.
engine::Vec2 centreInDesign(const engine::Node* node);

} // namespace morvanlit
