// Level 11: the first living room, repaired but dirty. Six things are
// cleaned in their task popups (stairs, photo frames, sofa, table,
// armchair, cupboard); after the sixth the in-level panel completes the
// level.
//
// The room is built here; each task is a class of its own in
// first_room_cleaning/.
#pragma once

#include "levels/kit/TaskRoom.h"

class FirstRoomCleaning : public levelkit::LevelScene<FirstRoomCleaning, 11, levelkit::TaskRoom> {
public:
    FirstRoomCleaning() = default;

private:
    bool buildRoom() override;
};
