// What the six popups of level 9 share: their tools in a line (brought in
// one after another, retired when their step is over), a pick that takes
// only the tool of the current step, the work sounds that play once, the
// return after a release, and the task's end.
#pragma once

#include "levels/kit/Task.h"
#include "levels/kit/ToolLine.h"

namespace garden_cleaning {

class GardenTask : public levelkit::Task {
public:
    struct ToolRow {
        const char* picture;  // what it shows
        engine::Vec2 rest;    // design units
        float scale;          // times (sx, sy)
    };

protected:
    // Adds tool n, built from `builtFrom` (the picture every tool of the
    // popup is first made of), showing row.picture, off the board by
    // `waiting` unless it is tool 1.
    Sprite* addTool(int n, const char* builtFrom, const ToolRow& row, float waiting);
    Sprite* tool(int n) const { return tools.tool(n); }

    // The hand from `from` + (50, -50) to `to` + (50, -50).
    void handHint(Vec2 from, Vec2 to, float delay);
    // The tool's work sound: played once while none plays, resetSnd after
    // `seconds`.
    void workSound(const char* file, float seconds);
    // Tool n, held until now, is retired: back to where it was picked, then
    // parked.
    void retire(int n, std::function<void()> then = {}, float delay = 0.f);
    // The task's end: the step burst after `burstAfter`, the popup closing
    // after `wait`; resetSnd after `resetSndAfter` (below 0: none).
    void finishTask(float wait, float burstAfter, float resetSndAfter);

    levelkit::ToolLine tools;
};

}  // namespace garden_cleaning
