// The two popups of level 10 that are worked with the tool box (the ladder
// and the geyser): the box slides in 1 s after the popup's opening tap and
// hands out the water spray first; the tool that is due is taken from its
// icon, follows the finger and goes back to its icon when the finger lets
// go; each task has its own step function, run when a tool is taken (in
// the ladder), after its work and whenever a tool is back in the box.
#pragma once

#include "levels/cleaning/store_room_cleaning/StoreTask.h"
#include "levels/kit/WorkSound.h"

namespace store_room_cleaning {

// The work sounds of the brush and the wiper: each stops 1 s after it
// starts.
inline constexpr levelkit::WorkSoundRow kBrushSound{"GREEN BRUSH.mp3", 1.f};
inline constexpr levelkit::WorkSoundRow kWiperSound{"DUSTER.mp3", 1.f};

class ToolTask : public StoreTask {
protected:
    using StoreTask::StoreTask;

    ToolBox& box() const { return frame().toolBox; }
    int currentTool() const { return box().currentTool; }
    Sprite* tool(int t) const { return box().tool(t); }
    bool toolHeld() const { return box().held; }

    // The step function of the task.
    virtual void stepFunc() = 0;
    // What taking tool t does beyond leaving its icon.
    virtual void toolTaken(int t) = 0;
    // The work of the held tool, now at the finger p.
    virtual void spray(Vec2 p) = 0;
    virtual void squeeze(Vec2 p) = 0;
    virtual void brush(Vec2 p) = 0;
    virtual void wipe(Vec2 p) = 0;

    // The tool due after tool t's step (ToolBox::kNone after the last).
    static int toolAfter(int t);
    // The held tool's step is over: the finger holds it no more.
    void letGoOfTool();

    // The hand presses on the icon of the tool that is due.
    void pressOnDueIcon();
    // The box slides out after the task's last tool, unless the other tool
    // popup has taken it over meanwhile.
    void boxAfterLastTool();
    // One puff of the water spray: its puffing picture for `seconds`, a
    // 0.3 s burst of water at its nozzle and "SPRAY.mp3".
    void sprayPuff(float seconds);

private:
    struct ToolRow;
    static const ToolRow& row(int t);
    void addToolRule();

    // ToolBoxFunc at the opening: the box slides in, the spray is due, and
    // the step function runs 1 s later.
    void firstStep() override;
};

}  // namespace store_room_cleaning
