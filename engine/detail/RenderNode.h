// Factory tail shared by the drawing nodes.
#pragma once

namespace engine::detail {

// Ends a create(): a node whose init failed is deleted and null returned,
// otherwise it goes to the autorelease pool.
template <class T>
T* autoreleasedIfInitialised(T* node, bool initialised) {
    if (node == nullptr) return nullptr;
    if (!initialised) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace engine::detail
