/*
 * Creates autoreleased nodes sized to the board; create() returns null if init() fails.
 */
#include "engine/Scene.h"

namespace engine {

Scene* Scene::create() {
    return initAutoreleased(new (std::nothrow) Scene());
}

bool Scene::init() {
    if (!Node::init()) return false;
    becomeBoardSized();
    return true;
}

}  // namespace engine
