// The step rules of a task or of a room, and how they take a touch.
//
// A book holds its rules in the order they were written and works on a
// step and a held piece that belong to its owner (a task's step and held
// piece, or the room's). A touch that begins runs the first rule of the
// current step that finds a piece under the finger (a rule of kAnyStep
// holds at every step): a tap rule runs its action; a drag rule picks the
// piece ("tap.mp3", the hand hint hidden, the piece held with its start
// position and index, raised where the rule says). A rule that passes the
// touch on lets the later rules run too. While a piece is held every move
// places it at the finger and runs the rule's drop test: a hit ends the
// hold and runs the rule's hit. A touch end that ends a hold runs the
// rule's release, the drop test of a rule that drops on release, then, for
// a miss, the way back and the rule's missed action; then the lift rules of
// the step run, whether a piece was held or not. Likewise the move rules of
// the step run at every move, after the held piece's own move.
#pragma once

#include <deque>
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"
#include "levels/kit/HeldItem.h"
#include "levels/kit/StepRule.h"

namespace levelkit {

class Level;

class RuleBook {
public:
    RuleBook(int& step, HeldItem& held) : step_(step), held_(held) {}
    RuleBook(const RuleBook&) = delete;
    RuleBook& operator=(const RuleBook&) = delete;

    // The level whose tap sound and hand hint the picks use; set before the
    // first touch.
    void setLevel(Level& level) { level_ = &level; }

    StepRule& tap(int step, std::vector<engine::Node*> pieces);
    StepRule& drag(int step, std::vector<engine::Node*> pieces);
    // A rule whose picked action runs at every touch end of `step`, after
    // the held piece's end; its index is the piece held until that touch
    // end, or 0.
    StepRule& lift(int step);
    // A rule whose moving actions (moving, movingAt) run at every move of
    // `step`, a piece held or not, after the held piece's move; its index is
    // the piece held, or 0 (a finger that rubs without taking anything).
    StepRule& everyMove(int step);
    // A touch that begins while a piece is held takes nothing.
    void refuseWhileHeld() { refuseWhileHeld_ = true; }

    // Picks piece `index` of `rule` as a drag rule does, the touch at p.
    void pick(StepRule& rule, int index, engine::Vec2 p);

    // True when a rule took the touch.
    bool began(engine::Vec2 p);
    void moved(engine::Vec2 p);
    void ended(engine::Vec2 p);

    bool empty() const { return rules_.empty(); }

private:
    // Runs `rule` on the touch; false when it takes nothing at p. `stop` is
    // set when no later rule may take the touch.
    bool run(StepRule& rule, engine::Vec2 p, bool& stop);
    void sendBack(const StepRule& rule, int i);
    void moveHeld(engine::Vec2 p);

    int& step_;
    HeldItem& held_;
    Level* level_ = nullptr;
    bool refuseWhileHeld_ = false;
    std::deque<StepRule> rules_;  // a deque: the rules handed out stay put
};

}  // namespace levelkit
