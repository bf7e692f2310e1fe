// What the six popups of level 12 share: numbered tools that come in one
// after another (the tool that is due is number step + 1; the others wait
// beyond the right edge or are parked), the pick, drag and release of the
// tool that is due, its looping work sound, the spray puffs, and the task's
// end.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"
#include "levels/kit/ToolLine.h"

namespace second_room_cleaning {

class ToolTask : public levelkit::Task {
public:
    static constexpr int kMaxTools = 4;
    // The start delay of the hand hint that shows the next tool, where the
    // steps give none: the level's usual 0.5 s.
    static constexpr float kNextHintDelay = 0.5f;

    struct ToolRow {
        const char* picture;  // built from this picture ...
        const char* shows;    // ... and then shows this one (or null)
        engine::Vec2 rest;
        float scale;  // times (sx, sy)
    };

protected:
    // How a popup's tools are picked and what a release shows again.
    struct Protocol {
        bool pickNeedsIdle;  // the tool must run no action
        bool hidesHandHint;  // a pick hides the hand hint
        float hintDelay;     // of the hand hint after a release; below 0: none
        engine::Node* hintTarget = nullptr;
    };

    // Adds tool n (1-based) at its rest point (tool 1) or waiting 500
    // units beyond it (the others), with the step rule that picks it.
    Sprite* addTool(int n, const ToolRow& row);
    void setProtocol(const Protocol& protocol) { protocol_ = protocol; }

    // What a move of the held tool n does, once it stands at the finger.
    virtual void toolMoved(int n) = 0;
    // After a release before the tool's step has ended (the tool is on
    // its way back): the hand hint, as the protocol says.
    virtual void toolReleased(int n);
    // The hand hint from tool n's rest point to `target`, both + (50, -50).
    void handHint(int n, engine::Node* target, float delay);

    // Tool n slides to its rest point in 0.5 s; `then` runs there.
    void toolArrives(int n, std::function<void()> then = {});
    // The held tool goes back to where it was picked in 0.3 s and is parked;
    // `then` runs once it is parked.
    void toolLeaves(int n, std::function<void()> then = {});
    // The work sound of a tool: looping, started on a move while none plays,
    // stopped by resetSnd after `seconds`.
    void workSound(const char* file, float seconds);
    // Two spray puffs of the spray bottle, then `then`.
    void sprayPuffs(int n, std::function<void()> then);

    // The task's end: the step burst after `burstAfter`, resetSnd after
    // `resetSndAfter`, the popup closing after `closeDelay`.
    void finishTask(float closeDelay, float burstAfter, float resetSndAfter);

    Sprite* tool(int n) const { return tools_.tool(n); }
    engine::Vec2 rest(int n) const { return tools_.rest(n); }

private:
    levelkit::ToolLine tools_;
    Protocol protocol_{true, true, 0.5f};
};

}  // namespace second_room_cleaning
