// Level 7: the terrace with six broken objects (chair, computer, photo frame,
// telescope, table with insects, window). A tap on an object with a task
// arrow opens its task popup; the computer's popup lays a second one, the
// opened case, over itself. After the sixth task the in-level panel
// completes the level.
//
// The room is built here; each task is a class of its own in
// third_room_repair/.
#pragma once

#include "levels/kit/TaskRoom.h"

class ThirdRoomRepair : public levelkit::LevelScene<ThirdRoomRepair, 7, levelkit::TaskRoom> {
public:
    enum TaskNumber : int { kChair = 1, kComputer, kPhoto, kTelescope, kTable, kWindow };
    static constexpr int kTasks = 6;

    ThirdRoomRepair() = default;

private:
    bool buildRoom() override;
};
