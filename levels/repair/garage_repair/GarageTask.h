// What the garage's six tasks carry beyond the kit: their end, which runs
// the completion step as the shrink begins, and the dragging flag of the
// level.
//
// A garage task ends in this order, counted from the tap or drop that ends
// it: a wait, the completion step (the room object's repaired look, step 0,
// the arrow hidden, the task counted), then a 0.5 s back-in scale to 0. The
// task takes no touch from its end on.
//
// The dragging flag: while it is set, touch moves go to the step's moving
// piece, and a touch end does not clear it (the room's rules keep the hold
// over a touch end). Steps that act on moves without a pick (the shutter, the
// lamp's turns, the tyre) set it with arm().
#pragma once

#include "engine/Types.h"
#include "levels/kit/Task.h"

namespace garage_repair {

// Pieces waiting off the board stand this far right of their place
// (unscaled, added after the board factors).
constexpr float kParkShift = 900.f;

class GarageTask : public levelkit::Task {
protected:
    // The room object's repaired look, set by the completion step.
    virtual void showRepaired() = 0;

    // Ends the task, once, by `row` (levels/kit/TaskEnd.h: an afterClose
    // row whose wait is the time to the completion step).
    void finish(const levelkit::TaskEnd& row);
    // The dragging flag with `piece` as the step's moving piece.
    void arm(engine::Node* piece) { held.take(piece, 0); }
    void disarm() { held.release(); }

private:
    void completionStep();
};

}  // namespace garage_repair
