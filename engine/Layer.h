// Layer: a board-sized node that stands at its lower-left corner and scales
// about its centre (its anchor point). Changing a layer's anchor only moves
// the pivot of its scale and rotation, never where the layer stands.
//
// Screens and levels derive from it and override the touch and key handlers;
// listenTouches() and listenKeys() register listeners bound to them.
#pragma once

#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);

    // Registers an all-at-once touch listener owned by this layer: began,
    // moved and ended go to the three handlers; a cancelled touch goes to
    // onTouchesEnded.
    TouchListener* listenTouches();
    // Registers a key listener owned by this layer bound to the key handlers.
    KeyListener* listenKeys();

protected:
    Layer() = default;
};

}  // namespace engine
