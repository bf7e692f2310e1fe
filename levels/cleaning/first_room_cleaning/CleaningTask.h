// What the popups of level 11 share beyond the kit: their tools wait far off
// the board until they are brought in, their hint arrows are drawn at half
// size and bob above what they point at.
#pragma once

#include "levels/kit/Task.h"

namespace first_room_cleaning {

class CleaningTask : public levelkit::Task {
protected:
    // How far right of its rest point (layer units) a tool waits.
    static constexpr float kToolsWaiting = 1000.f;

    // A hint arrow at half size over `over` (design units) that bobs to
    // `first` and `second` above it, from 50 up to 70 units unless given.
    Sprite* addHintArrow(engine::Vec2 over, engine::Vec2 first = {0, 50},
                         engine::Vec2 second = {0, 70});
};

}  // namespace first_room_cleaning
