/*
 * Makes the popups' shared hint arrow: half size, stretched by the board's own x and y factors,
 * then set bobbing between two offsets from its point.
 */
#include "levels/cleaning/first_room_cleaning/CleaningTask.h"

#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"

namespace first_room_cleaning {

engine::Sprite* CleaningTask::addHintArrow(engine::Vec2 over, engine::Vec2 first,
                                           engine::Vec2 second) {
    Sprite* arrow = add("hintArrow.png", over);
    if (arrow == nullptr) return nullptr;
    arrow->setScale(0.5f * level().board().sx, 0.5f * level().board().sy);
    levelkit::bob(arrow, first, second);
    return arrow;
}

}  // namespace first_room_cleaning
