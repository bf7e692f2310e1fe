// What the six popups of level 11 share: tools that come in one after
// another (built off the board, brought in by a 1 s move), looping work
// sounds, a spent tool that fades away, and the task's end, whose
// completion runs before the popup shrinks.
#pragma once

#include "levels/kit/Task.h"
#include "levels/kit/ToolLine.h"

namespace first_room_cleaning {

class CleaningTask : public levelkit::Task {
public:
    struct ToolRow {
        const char* picture;
        engine::Vec2 rest;  // design units
        float scale;        // times (sx, sy)
    };
    static constexpr float kWaiting = 1000.f;  // layer units beyond the rest points

protected:
    // Adds tool n, first made of `builtFrom`, showing row.picture.
    Sprite* addTool(int n, const char* builtFrom, const ToolRow& row);
    Sprite* tool(int n) const { return tools.tool(n); }
    // A hint arrow bobbing between 50 and 70 units above `over`.
    Sprite* addRisingArrow(engine::Vec2 over);
    // A looping work sound while none plays, resetSnd after `seconds`.
    void workSound(const char* file, float seconds);
    // A spent tool: it fades out in 1 s and is then set to scale 0.
    static void fadeAway(Sprite* tool);
    // The task's end: the popup waits `wait`, runs the completion, shrinks.
    void finishTask(float wait, float burstAfter, float resetSndAfter);

    levelkit::ToolLine tools;
};

}  // namespace first_room_cleaning
