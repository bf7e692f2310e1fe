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
// lamp's turns, the tyre) set it with arm(), by a rule of the step whose
// moving actions take the moves and which leaves the piece where it is at a
// touch end; movesOnly() makes one that no touch picks.
#pragma once

#include <functional>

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
    // The dragging flag with `piece` as the step's moving piece, its moves
    // taken by `moves`.
    void arm(engine::Node* piece, const levelkit::StepRule& moves) { held.take(piece, 0, &moves); }
    void disarm() { held.release(); }
    // A rule of `step` that takes no touch: while the task is armed by it,
    // every move runs `action` with the touch point, and a touch end leaves
    // the piece as it is.
    levelkit::StepRule& movesOnly(int step, std::function<void(Vec2)> action);

private:
    void completionStep();
};

}  // namespace garage_repair
