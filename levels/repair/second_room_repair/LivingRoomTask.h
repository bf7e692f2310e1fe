// What the six tasks of the second living room share beyond the kit: one
// room object each, with the picture it shows once repaired (or none, it is
// hidden), and the popup's first hint as a row: a hand sliding between two
// design points, or pressing on one, after the opening.
#pragma once

#include "engine/Types.h"
#include "levels/kit/Task.h"

namespace second_room_repair {

// How far the parts that leave the board go, to the right (unscaled).
constexpr float kOffBoard = 800.f;

// The first hint of a popup: a hand sliding from `from` to `to`, or, when
// `press` is set, a hand pressing on `from` (design units).
struct OpeningHint {
    float delay;
    engine::Vec2 from;
    engine::Vec2 to;
    bool press = false;
};

class LivingRoomTask : public levelkit::Task {
protected:
    // `repairedPicture` is what the room object shows once the task is done;
    // null hides the object instead.
    LivingRoomTask(Sprite* roomObject, const char* repairedPicture,
                   const levelkit::PopupOpening& opening, const OpeningHint& firstHint);

    void showOpeningHint() override;

private:
    OpeningHint firstHint_;
};

}  // namespace second_room_repair
