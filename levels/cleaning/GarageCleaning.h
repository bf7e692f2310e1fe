// Level 14: the garage, dirty. Six things are cleaned in their task popups
// (skateboard, the heap of loose objects, tyre, car, oil stain, shutter), in
// any order; after the sixth the in-level panel completes the level.
//
// The room is here; each task is a class of its own in garage_cleaning/.
// The popups open over the services' layers and take the touches while
// they are open.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/TaskRoom.h"

class GarageCleaning : public levelkit::LevelScene<GarageCleaning, 14, levelkit::TaskRoom> {
public:
    // The tasks in popup order.
    enum TaskNumber { kSkateboard = 1, kBox, kTyre, kCar, kOil, kShutter };
    // What the finished-task counter shows once the level is complete.
    static constexpr int kCounterWhenComplete = 8;

    GarageCleaning() = default;

    // The finished tasks so far; 8 once the level is complete.
    int finishedTaskCount() const;

private:
    bool buildRoom() override;
    void levelComplete() override;

    bool complete_ = false;
};
