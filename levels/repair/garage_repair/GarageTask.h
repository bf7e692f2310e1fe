// What the garage's six tasks share: how a task finishes, the dragging flag
// of the level, and the hand hint's offset from a piece.
//
// A garage task finishes in this order, counted from the tap or drop that
// finishes it: a wait, the completion step (the room object's repaired look,
// step 0, the arrow hidden, the task counted), then a 0.5 s back-in scale to
// 0. The task takes no touch from the finishing action on.
//
// The dragging flag: while it is set, touch moves go to the step's moving
// piece, and a touch end does not clear it (the room's rules keep the hold
// over a touch end). Steps that act on moves without a pick (the shutter, the
// lamp's turns, the tyre) set it with arm().
#pragma once

#include "engine/Types.h"
#include "levels/kit/Task.h"

namespace garage_repair {

// The hand hint stands this far from the piece or target it shows
// (unscaled).
constexpr engine::Vec2 kHandOffset{50, -50};
// Pieces waiting off the board stand this far right of their place
// (unscaled, added after the board factors).
constexpr float kParkShift = 900.f;

// A task's finish, counted from its finishing action.
struct Finish {
    float completionAfter;       // the completion step, then the 0.5 s shrink
    float burstAfter;            // the step burst; below 0: none
    float resetSndAfter = -1.f;  // the work sound's stop; below 0: none
};

class GarageTask : public levelkit::Task {
protected:
    // The room object's repaired look, set by the completion step.
    virtual void showRepaired() = 0;

    // Finishes the task, once.
    void finish(const Finish& row);
    // The dragging flag with `piece` as the step's moving piece.
    void arm(engine::Node* piece) { held.take(piece, 0); }
    void disarm() { held.release(); }

private:
    void completionStep();
};

}  // namespace garage_repair
