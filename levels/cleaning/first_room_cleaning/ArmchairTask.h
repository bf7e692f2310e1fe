// Level 11, the armchair: a cloth rubs the dust off.
#pragma once

#include "levels/cleaning/first_room_cleaning/CleaningTask.h"
#include "levels/kit/RubGroup.h"

namespace first_room_cleaning {

class ArmchairTask : public CleaningTask {
public:
    explicit ArmchairTask(Sprite* chair) { setRoomObjects({chair}); }

private:
    bool build() override;

    Sprite* dust = nullptr;
    Sprite* cloth = nullptr;
    Sprite* arrow = nullptr;
    levelkit::RubGroup rubbing;
};

}  // namespace first_room_cleaning
