// The piece a task holds: picked with its start position, its index in its
// group and its z-order, moved by the finger, and sent back after a missed
// drop.
#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/Types.h"

namespace levelkit {

class StepRule;

class HeldItem {
public:
    // Takes `piece` (index `index` of its group, 1-based; 0 for a single
    // piece). Its position becomes the start unless `newStart` is false and
    // the piece is the one held before; a `raiseZ` of 0 or more raises it to
    // that local z-order while held.
    void take(engine::Node* piece, int index, const StepRule* rule = nullptr, int raiseZ = -1,
              bool newStart = true);
    // The finger picks `piece`: it is taken where it is, and a glide it was
    // on stops there (levelkit::glide), so that a missed drop sends it back
    // from where it was taken. take() alone leaves its moves running.
    void pick(engine::Node* piece, int index, const StepRule* rule = nullptr, int raiseZ = -1,
              bool newStart = true);
    // A tool takes up the finger again after its work, under `rule`: its
    // moves run on, it is not raised, and when it is the piece held before
    // it keeps the start it was first taken from.
    void takeUpAgain(engine::Node* piece, int index, const StepRule* rule) {
        take(piece, index, rule, -1, false);
    }
    // The hold ends; the piece stays where it is and is still remembered.
    void release() {
        dragging_ = false;
        endDue_ = false;
    }
    // A touch end lets go of the piece: the hold ends, and its end (the
    // drop test or the way back) is still to run, once (takeEnd).
    void letGo() {
        endDue_ = dragging_;
        dragging_ = false;
    }
    // Whether the end of a hold is to run now: the piece is held, or a touch
    // end has let go of it and its end has not run yet. A second call after
    // a touch end finds nothing, so a miss is never played twice.
    bool takeEnd() {
        const bool due = dragging_ || endDue_;
        endDue_ = false;
        return due;
    }
    // Where a missed drop sends the piece back to, when it is not where the
    // piece was picked (a tool taken from a box slot).
    void setStart(engine::Vec2 start) { start_ = start; }
    // Forgets the piece (a popup that opens starts with nothing in hand).
    void clear() { *this = HeldItem(); }

    bool isDragging() const { return dragging_; }
    engine::Node* piece() const { return piece_; }
    int index() const { return index_; }
    engine::Vec2 start() const { return start_; }
    const StepRule* rule() const { return rule_; }

    // Places the piece at p.
    void follow(engine::Vec2 p) const {
        if (piece_ != nullptr) piece_->setPosition(p);
    }
    // A raised piece goes back to local z-order 0.
    void lower();
    // Moves the piece to `to` in `seconds`; `then` runs at the end of the
    // move. A raised piece keeps its z-order unless lowered.
    void sendTo(engine::Vec2 to, float seconds, std::function<void()> then = {});
    void sendBack(float seconds, std::function<void()> then = {}) {
        sendTo(start_, seconds, std::move(then));
    }

private:
    engine::Node* piece_ = nullptr;
    const StepRule* rule_ = nullptr;
    int index_ = 0;
    engine::Vec2 start_;
    bool raised_ = false;
    bool dragging_ = false;
    bool endDue_ = false;
};

}  // namespace levelkit
