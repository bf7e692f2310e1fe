// What the garden's six tasks share: the hand hint's offset from a piece,
// the input lock on the garden's background, the work sound, a tap area in
// the garden that is a fixed rectangle, and how a task finishes.
//
// A garden task finishes in this order, counted from the action that
// finishes it: the step burst after its own delay; the popup waits, then the
// completion (the garden's repaired look, step 0, the arrow hidden, the task
// counted) and a 0.5 s back-in scale to 0. The task takes no touch from the
// finishing action on.
#pragma once

#include <functional>
#include <string>

#include "engine/Types.h"
#include "levels/kit/Task.h"

namespace garden_repair {

// The hand hint stands this far from the piece or target it shows
// (unscaled).
constexpr engine::Vec2 kHandOffset{50, -50};
// Pieces that wait off the board stand this far right of their place
// (unscaled, added after the board factors).
constexpr float kOffBoard = 700.f;

// A task's finish, counted from its finishing action.
struct Finish {
    float burstAfter;
    float popupWaits;
};

class GardenTask : public levelkit::Task {
public:
    bool roomHit(Vec2 p) const override;

protected:
    // The room tap area: a rectangle given by its lower-left corner and its
    // size in design units, in place of the room objects' boxes.
    void setTapArea(engine::Rect area) {
        tapArea_ = area;
        hasTapArea_ = true;
    }

    // A one-way hand hint from one point to another, each moved by the hand
    // offset; nodes are read where they stand when the hint is asked for.
    void handHint(float delay, Vec2 from, Vec2 to);
    void handHint(float delay, const engine::Node* from, const engine::Node* to);
    // The input lock on the garden's background: a wait, then `atEnd`.
    void lockInput(float seconds, std::function<void()> atEnd);
    // The level's work sound, when none plays; resetSnd after `seconds`.
    void workSound(const std::string& file, float seconds);
    // A design point moved right by `shift` after the board factors.
    Vec2 offBoard(Vec2 design, float shift = kOffBoard) const {
        return pt(design) + Vec2(shift, 0);
    }

    void finish(const Finish& row);

private:
    engine::Rect tapArea_;
    bool hasTapArea_ = false;
};

}  // namespace garden_repair
