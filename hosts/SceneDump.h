// The scene graph as JSON, for tests and for people.
//
//   {"t": 1.5, "scene": NODE}        (NODE is null when no scene runs)
//   NODE = {"class", "picture", "name", "tag", "position": {x, y},
//           "world_box": {x, y, w, h}, "scale": {x, y}, "rotation",
//           "opacity", "visible", "z", "actions", ["text",] "children": [NODE...]}
//
// "class" is the node's dynamic class, "world_box" its content rectangle in
// design space, "actions" its running actions, "text" a label's string;
// children come in drawing order, and a running fade transition lists the
// scenes it holds (outgoing, incoming) after its own children.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace hosts {

std::string dumpScene(const engine::Node* root, double time);

}  // namespace hosts
