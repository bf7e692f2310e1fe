// Level 4: the store room with six broken things (the ladder, the electric
// board, the lamp's bulb, a crack in the wall, the leaking water heater and
// the washing machine's door glass). A tap on a thing with a task arrow
// opens its task popup; after the sixth task the in-level panel completes
// the level.
//
// The room is built here; each task is a class of its own in
// store_room_repair/.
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
    // The heater is worked by moving the finger: every move while its popup
    // is open goes to it, whether or not a piece is held.
    void touchMoved(Vec2 p) override;
};
