// Level 8: the garage with six broken things (skateboard, fire extinguisher,
// car, roll-up shutter, ceiling lamp, tyre). A tap on an object with a task
// arrow opens its task popup, in which the child repairs it step by step;
// after the sixth task the in-level panel completes the level.
//
// The room is built here; each task is a class of its own in garage_repair/.
// A piece being dragged stays in hand over a touch end: after a missed drop
// the next moves, wherever they begin, drag it again.
#pragma once

#include "levels/kit/TaskRoom.h"

class GarageRepair : public levelkit::LevelScene<GarageRepair, 8, levelkit::TaskRoom> {
public:
    enum TaskNumber : int { kSkateboard = 1, kExtinguisher, kCar, kShutter, kLamp, kTyre };
    static constexpr int kTasks = 6;

    GarageRepair() = default;

private:
    bool buildRoom() override;
};
