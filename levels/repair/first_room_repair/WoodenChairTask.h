// Level 5, task 5: the wooden chair. The glue gun is dragged onto the loose
// leg and glues it, then the leg is fitted to the chair.
#pragma once

#include "levels/kit/Task.h"

namespace first_room_repair {

class WoodenChairTask : public levelkit::Task {
public:
    WoodenChairTask(Sprite* chair, Sprite* looseLegInRoom) {
        setRoomObjects({chair, looseLegInRoom});
    }

private:
    bool build() override;
    void showOpeningHint() override;
    void glueTheLeg();
    void fitTheLeg();

    Sprite* fixedLeg = nullptr;
    Sprite* chairBody = nullptr;
    Sprite* glueGun = nullptr;
    Sprite* looseLeg = nullptr;
    Sprite* glue = nullptr;
};

}  // namespace first_room_repair
