// Level 4: the store room with six broken things (the ladder, the electric
// board, the lamp's bulb, a crack in the wall, the leaking water heater and
// the washing machine's door glass). A tap on a thing with a task arrow
// opens its task popup; after the sixth task the in-level panel completes
// the level.
//
// The room is built here; each task is a class of its own in
// store_room_repair/. The heater is worked by moving the finger: the route
// hands every move to the open popup, whether or not it holds a piece.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/TaskRoom.h"

class StoreRoomRepair : public levelkit::LevelScene<StoreRoomRepair, 4, levelkit::TaskRoom> {
public:
    enum TaskNumber : int { kLadder = 1, kBoard, kBulb, kWall, kHeater, kWasher };
    static constexpr int kTasks = 6;

    StoreRoomRepair() = default;

private:
    bool buildRoom() override;
};
