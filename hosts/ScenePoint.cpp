#include "hosts/ScenePoint.h"

#include "engine/Transition.h"

namespace hosts {

using engine::Node;

engine::Rect worldBox(const Node& node) {
    engine::Size size = node.getContentSize();
    return node.getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
}

std::vector<Node*> drawnChildren(const Node& node) {
    std::vector<Node*> children = node.sortedChildren();
    if (auto* fade = dynamic_cast<const engine::TransitionFade*>(&node)) {
        for (Node* scene :
             {static_cast<Node*>(fade->getOutScene()), static_cast<Node*>(fade->getInScene())}) {
            if (scene != nullptr && scene->getParent() != &node) children.push_back(scene);
        }
    }
    return children;
}

namespace {

void collectShown(Node* node, const std::string& picture, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    if (node->getPicture() == picture) {
        engine::Rect box = worldBox(*node);
        if (box.size.width > 0 && box.size.height > 0) out.push_back(node);
    }
    for (Node* child : drawnChildren(*node)) collectShown(child, picture, out);
}

}  // namespace

std::vector<Node*> shownNodesShowing(Node* root, const std::string& picture) {
    std::vector<Node*> out;
    if (root != nullptr) collectShown(root, picture, out);
    return out;
}

std::optional<engine::Vec2> resolvePoint(const PointSpec& point, Node* root) {
    if (point.isFixed()) return point.offset;
    auto nodes = shownNodesShowing(root, point.picture);
    if (static_cast<std::size_t>(point.index) > nodes.size()) return std::nullopt;
    return worldBox(*nodes[static_cast<std::size_t>(point.index) - 1]).center() + point.offset;
}

}  // namespace hosts
