// Level 6, task 1: the broken floor board. The child drags the loose broken
// strip onto the plate, which carries it away; a saw slides in and, dropped
// on the damaged board, cuts along two lines for about 17 s; a new strip then
// slides in and is laid in the gap.
#pragma once

#include "levels/repair/second_room_repair/LivingRoomTask.h"

namespace second_room_repair {

class FloorTask : public LivingRoomTask {
public:
    explicit FloorTask(Sprite* floorBoard);

private:
    bool build() override;

    void stripOnPlate();
    void cut();
    void layNewStrip();

    Sprite* gapStrip = nullptr;
    Sprite* stripPart = nullptr;
    Sprite* brokenStrip = nullptr;
    Sprite* saw = nullptr;
    Sprite* halfStrip = nullptr;
    Sprite* cutHint = nullptr;
    Sprite* plate = nullptr;
    Sprite* trayStrip = nullptr;
    Sprite* stripSlot = nullptr;
    Sprite* newStrip = nullptr;
};

}  // namespace second_room_repair
