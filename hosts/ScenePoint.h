// Finding nodes on the board the way a person sees them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "hosts/Script.h"

namespace hosts {

// The node's content rectangle through its node-to-world transform.
engine::Rect worldBox(const engine::Node& node);

// The scenes a running fade transition holds (outgoing while there is one,
// then incoming); empty for any other node.
std::vector<engine::Node*> transitionScenes(const engine::Node& node);

// Shown nodes under root (root included) whose picture is picture, in the
// order they are drawn: children of negative z-order before their parent,
// the rest after it, and of a fade only the scene it shows now. Shown: the
// node and all its ancestors up to root are visible and its world box has a
// non-zero width and height.
std::vector<engine::Node*> shownNodesShowing(engine::Node* root, const std::string& picture);

// The design point of a script point over root, or nullopt if it names a node
// that is not there.
std::optional<engine::Vec2> resolvePoint(const ScriptPoint& point, engine::Node* root);

}  // namespace hosts
