// Level 3: the garden with six broken things (fountain, footpath, gate,
// bench, fence, lawn). A tap on one with a task arrow opens its task popup,
// in which the child repairs it step by step, in any order; after the sixth
// task the in-level panel completes the level.
//
// The garden is built here; each task is a class of its own in
// garden_repair/. The popups are stacked fence, fountain, footpath, gate,
// bench, lawn (the task numbers), and a garden tap tests the objects in the
// order fountain, footpath, gate, bench, fence, lawn. Every touch end while
// the lawn popup is open stops the mower: the route hands the open task
// every touch end and stops the work sound while the lawn is open.
#pragma once

#include "levels/kit/TaskRoom.h"

class GardenRepair : public levelkit::LevelScene<GardenRepair, 3, levelkit::TaskRoom> {
public:
    enum TaskNumber : int { kFence = 1, kFountain, kFootpath, kGate, kBench, kLawn };
    static constexpr int kTasks = 6;
    // Pieces that wait off the board stand this far right of their place
    // (unscaled, added after the board factors).
    static constexpr float kOffBoard = 700.f;

    GardenRepair() = default;

private:
    bool buildRoom() override;
};
