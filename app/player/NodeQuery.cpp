/*
 * Turns the image path or label text a script gives into nodes and a point to tap. One depth-first
 * walk lists the visible nodes in drawing order; the two searches filter that list and reverse it,
 * so what is drawn last comes first.
 */
#include "NodeQuery.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"

namespace morvanlit {

using engine::Node;

// A null node counts as shown, since the loop ends without meeting a hidden one;
// shownInDrawingOrder therefore tests for null itself.
bool isShown(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

namespace {
void collect(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    auto it = children.begin();
    // This relies on the children being sorted by z already: the loop stops at the first z of 0 or
    // more, and the rest follow the node.
    for (; it != children.end() && (*it)->getLocalZOrder() < 0; ++it) collect(*it, out);
    out.push_back(node);
    for (; it != children.end(); ++it) collect(*it, out);
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

std::vector<Node*> shownInDrawingOrder(Node* root) {
    std::vector<Node*> out;
    // The ancestors are checked once here, because collect looks only at the node and downwards.
    if (root && isShown(root)) collect(root, out);
    return out;
}

std::vector<Node*> findByImage(Node* root, const std::string& path) {
    std::vector<Node*> found;
    for (Node* node : shownInDrawingOrder(root)) {
        // Buttons draw their images themselves rather than through sprite children.
        const engine::Texture* texture = nullptr;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) texture = sprite->getTexture();
        if (auto* button = dynamic_cast<engine::ui::Button*>(node)) texture = button->getShownTexture();
        if (texture && endsWith(texture->getPath(), path)) found.push_back(node);
    }
    std::reverse(found.begin(), found.end());
    return found;
}

std::vector<Node*> findByLabel(Node* root, const std::string& text) {
    std::vector<Node*> found;
    for (Node* node : shownInDrawingOrder(root)) {
        auto* label = dynamic_cast<engine::Label*>(node);
        // A label shorter than text compares unequal, and an empty text matches every shown label.
        if (label && label->getString().compare(0, text.size(), text) == 0) found.push_back(node);
    }
    std::reverse(found.begin(), found.end());
    return found;
}

engine::Vec2 centreInDesign(const Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

} // namespace morvanlit
