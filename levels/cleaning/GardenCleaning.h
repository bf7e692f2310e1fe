// Level 9: the garden, repaired but dirty. Six things are cleaned in their
// task popups (bench, fallen leaves, footpath, garbage, fountain, gate);
// after the sixth the in-level panel completes the level.
//
// The garden is built here; each task is a class of its own in
// garden_cleaning/.
#pragma once

#include "levels/kit/TaskRoom.h"

class GardenCleaning : public levelkit::LevelScene<GardenCleaning, 9, levelkit::TaskRoom> {
public:
    GardenCleaning() = default;

private:
    bool buildRoom() override;
};
