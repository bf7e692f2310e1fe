// Level 5: the first living room with six broken objects (lamp, photo
// frames, sofa, armchair, wooden chair, table). A tap on an object with a
// task arrow opens its task popup, in which the child repairs it step by
// step; after the sixth task the in-level panel completes the level.
//
// The room is built here; each task is a class of its own in
// first_room_repair/.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/TaskRoom.h"

class FirstRoomRepair : public levelkit::LevelScene<FirstRoomRepair, 5, levelkit::TaskRoom> {
public:
    enum TaskNumber : int { kLamp = 1, kFrames, kSofa, kArmchair, kWoodenChair, kTable };
    static constexpr int kTasks = 6;

    FirstRoomRepair() = default;

private:
    bool buildRoom() override;
};
