/*
 * Moves a piece to a point with an action, followed by the callback only when one is given.
 */
#include "levels/DragDrop.h"

#include "levels/Act.h"

namespace levelkit {

void sendBack(engine::Node* piece, engine::Vec2 to, float seconds, std::function<void()> then) {
    if (then)
        piece->runAction(act::seq(act::moveTo(seconds, to), act::call(std::move(then))));
    else
        piece->runAction(act::moveTo(seconds, to));
}

}  // namespace levelkit
