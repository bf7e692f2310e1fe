// Task arrows: a half-scale "hintArrow.png" over each unfinished task object
// that bobs by a small offset for ever. An object takes a tap only while its
// arrow is visible; hiding the arrow marks the task done in the room.
#pragma once

#include "engine/Sprite.h"
#include "levels/kit/Basics.h"

namespace levelkit {

struct TaskArrowSpot {
    engine::Vec2 spot;  // design point, scaled by the board
    float rotation;     // degrees, clockwise
    engine::Vec2 bob;   // unscaled offset of the far end of the bob
};

// Adds the arrow to `parent` (local z-order 0) at the scaled spot, scaled to
// (0.5 sx, 0.5 sy), bobbing spot -> spot + bob -> spot in 0.5 s each way.
engine::Sprite* addTaskArrow(engine::Node* parent, const TaskArrowSpot& arrow, const Board& board);

}  // namespace levelkit
