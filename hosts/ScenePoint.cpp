/*
 * Walks the node tree in drawing order to find what a script point refers to. resolvePoint asks
 * shownNodesShowing for the matching nodes, picks one by its index and returns the centre of its
 * worldBox plus the offset; a fixed point skips the tree.
 */
#include "hosts/ScenePoint.h"

#include "engine/Transition.h"

namespace hosts {

using engine::Node;

engine::Rect worldBox(const Node& node) {
    engine::Size size = node.getContentSize();
    return node.getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
}

std::vector<Node*> transitionScenes(const Node& node) {
    std::vector<Node*> scenes;
    if (auto* fade = dynamic_cast<const engine::TransitionFade*>(&node)) {
        if (fade->getOutScene()) scenes.push_back(fade->getOutScene());
        if (fade->getInScene()) scenes.push_back(fade->getInScene());
    }
    return scenes;
}

namespace {

void collectShown(Node* node, const std::string& picture, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(node)) {
        // A fade shows the old scene in its first half and the new one after.
        bool firstHalf = fade->getDuration() > 0 && fade->getElapsed() < fade->getDuration() * 0.5;
        // With a duration of 1, 0.4 elapsed picks the outgoing scene and 0.5 the incoming one; a
        // zero duration picks the incoming one at once.
        Node* shown = firstHalf ? fade->getOutScene() : fade->getInScene();
        if (shown) collectShown(shown, picture, out);
        return;
    }
    auto self = [&] {
        if (node->getPicture() != picture) return;
        engine::Rect box = worldBox(*node);
        if (box.size.width > 0 && box.size.height > 0) out.push_back(node);
    };
    bool selfDone = false;
    for (Node* child : node->sortedChildren()) {
        // Relies on the children being sorted by z: with -1, 0 and 2 the node goes in after the -1
        // child.
        if (!selfDone && child->getLocalZOrder() >= 0) {
            self();
            selfDone = true;
        }
        collectShown(child, picture, out);
    }
    // No child had a z of 0 or more, or there are none.
    if (!selfDone) self();
}

}  // namespace

std::vector<Node*> shownNodesShowing(Node* root, const std::string& picture) {
    std::vector<Node*> out;
    if (root != nullptr) collectShown(root, picture, out);
    return out;
}

std::optional<engine::Vec2> resolvePoint(const ScriptPoint& point, Node* root) {
    if (point.isFixed()) return point.offset;
    auto nodes = shownNodesShowing(root, point.picture);
    // index counts from 1, so 3 with two matches finds nothing.
    if (static_cast<std::size_t>(point.index) > nodes.size()) return std::nullopt;
    return worldBox(*nodes[static_cast<std::size_t>(point.index) - 1]).center() + point.offset;
}

}  // namespace hosts
