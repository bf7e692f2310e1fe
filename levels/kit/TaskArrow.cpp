/*
 * Puts a task arrow on the board: the design point and the half scale both go through the board's
 * factors, and the bob starts once the sprite stands at its spot.
 */
#include "levels/kit/TaskArrow.h"

#include "levels/kit/Moves.h"

namespace levelkit {

engine::Sprite* addTaskArrow(engine::Node* parent, const TaskArrowSpot& arrow, const Board& board) {
    engine::Sprite* sprite = engine::Sprite::create("hintArrow.png");
    const engine::Vec2 spot = board.at(arrow.spot);
    sprite->setPosition(spot);
    sprite->setScale(0.5f * board.sx, 0.5f * board.sy);
    sprite->setRotation(arrow.rotation);
    parent->addChild(sprite);
    bob(sprite, arrow.bob);
    return sprite;
}

}  // namespace levelkit
