/*
 * Turns what a script names, an image path or a label text, into nodes of the scene tree. Both
 * searches start from shownInDrawingOrder, which lists the visible part of the tree from back to
 * front, then filter that list and reverse it so the node drawn last comes first. Scene layers are
 * recognised another way, by the demangled class names of a scene's children, with each verdict
 * kept by type in a static map.
 */
#include "NodeQuery.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"

namespace morvanlit {

using engine::Node;

bool isShown(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

namespace {
// Returning at a hidden node drops its whole subtree, so the recursion needs no ancestor check;
// the ancestors of the starting node are checked by the caller.
void collect(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible())
        return;
    const auto& children = node->getChildren();
    auto it = children.begin();
    // The iterator carries on into the second loop, so the split relies on children being sorted
    // by z-order: with -1, 0 and 2 the node itself lands between -1 and 0.
    for (; it != children.end() && (*it)->getLocalZOrder() < 0; ++it)
        collect(*it, out);
    out.push_back(node);
    for (; it != children.end(); ++it)
        collect(*it, out);
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test comes first because the unsigned subtraction would wrap for a suffix longer
    // than s.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

std::vector<Node*> shownInDrawingOrder(Node* root) {
    std::vector<Node*> out;
    if (root && isShown(root))
        collect(root, out);
    return out;
}

std::vector<Node*> findByImage(Node* root, const std::string& path) {
    std::vector<Node*> found;
    for (Node* node : shownInDrawingOrder(root)) {
        // Buttons draw their images themselves rather than through sprite children.
        const engine::Texture* texture = nullptr;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
            texture = sprite->getTexture();
        if (auto* button = dynamic_cast<engine::ui::Button*>(node))
            texture = button->getShownTexture();
        if (texture && endsWith(texture->getPath(), path))
            found.push_back(node);
    }
    std::reverse(found.begin(), found.end());
    return found;
}

std::vector<Node*> findByLabel(Node* root, const std::string& text) {
    std::vector<Node*> found;
    for (Node* node : shownInDrawingOrder(root)) {
        auto* label = dynamic_cast<engine::Label*>(node);
        if (label && label->getString().compare(0, text.size(), text) == 0)
            found.push_back(node);
    }
    std::reverse(found.begin(), found.end());
    return found;
}

bool isSceneLayerName(const std::string& name) {
    if (name == "IntroScene" || name == "MainScene")
        return true;
    const std::string prefix = "GameScene";
    // The <= refuses a bare "GameScene", which all_of below would accept since no characters would
    // be left to test.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

namespace {
std::string demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}
} // namespace

std::string sceneLayerName(const Node* scene) {
    // The player asks after every frame; a class is demangled and matched only the first time it is seen.
    static std::unordered_map<std::type_index, std::string> names;
    if (!scene)
        return {};
    for (const Node* child : scene->getChildren()) {
        const std::type_index type(typeid(*child));
        auto it = names.find(type);
        if (it == names.end()) {
            std::string name = demangled(typeid(*child));
            // A class that is not a layer is stored as an empty string, so it too is demangled
            // just once.
            it = names.emplace(type, isSceneLayerName(name) ? std::move(name) : std::string()).first;
        }
        if (!it->second.empty())
            return it->second;
    }
    return {};
}

engine::Vec2 centreInDesign(const Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

} // namespace morvanlit
