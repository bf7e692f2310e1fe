// Level 6: the second living room with six broken objects (floor board,
// sofa, plant pot, wall clock, lamp, TV). A tap on an object with a task
// arrow opens its task popup, which stays open until its task is done; after
// the sixth task the in-level panel completes the level.
//
// The room is built here; each task is a class of its own in
// second_room_repair/.
#pragma once

#include "levels/kit/TaskRoom.h"

class SecondRoomRepair : public levelkit::LevelScene<SecondRoomRepair, 6, levelkit::TaskRoom> {
public:
    enum TaskNumber : int { kFloor = 1, kSofa, kPot, kClock, kLamp, kTV };
    static constexpr int kTasks = 6;

    SecondRoomRepair() = default;

private:
    bool buildRoom() override;
};
