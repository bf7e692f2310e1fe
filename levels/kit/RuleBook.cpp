/*
 * Turns touch events into the effects of the step rules: began takes pieces, moved carries the
 * held one and may drop it, and ended settles the release and then runs the Lift rules. A rule
 * counts only while it holds at the current step. What links the three events is held_, which
 * keeps the piece, its index and its rule.
 */
#include "levels/kit/RuleBook.h"

#include <functional>
#include <utility>

#include "levels/kit/Level.h"
#include "services/Hint.h"

namespace levelkit {

// The rule goes to the end of the list, and began tries rules in that order, so the earlier of two
// rules gets a shared touch first.
StepRule& RuleBook::tap(int onStep, std::vector<engine::Node*> pieces) {
    return rules_.emplace_back(StepRule::Kind::Tap, onStep, std::move(pieces));
}

StepRule& RuleBook::drag(int onStep, std::vector<engine::Node*> pieces) {
    return rules_.emplace_back(StepRule::Kind::Drag, onStep, std::move(pieces));
}

StepRule& RuleBook::lift(int onStep) {
    return rules_.emplace_back(StepRule::Kind::Lift, onStep, std::vector<engine::Node*>{});
}

StepRule& RuleBook::everyMove(int onStep) {
    return rules_.emplace_back(StepRule::Kind::Move, onStep, std::vector<engine::Node*>{});
}

void RuleBook::pick(StepRule& rule, int index, engine::Vec2 p) {
    rule.runBefore();
    if (rule.pickSoundAt() == PickSound::First) level_->tapSound();
    if (!rule.keepsHint()) level_->hint->HideHandHint();
    engine::Node* piece = rule.taken(index);
    // The hold begins before the piece is put under the finger and before the picked actions, so
    // those run with the piece already held.
    held_.pick(piece, index, &rule, rule.raiseZ());
    if (rule.placesAtFinger()) piece->setPosition(p);
    rule.runPickedAt(index, p);
    rule.runPicked(index);
    if (rule.pickSoundAt() == PickSound::Last) level_->tapSound();
}

// False alone means the touch missed and the next rule may try. False with `stop` set means it hit
// a piece that isDue rejects, and began then tries no further rule.
bool RuleBook::run(StepRule& rule, engine::Vec2 p, bool& stop) {
    const bool tap = rule.kind() == StepRule::Kind::Tap;
    // No piece is involved: the action gets index 0 and nothing is held, even for a Drag rule.
    if (rule.takesAnywhere()) {
        rule.runBefore();
        rule.runPicked(0);
        return true;
    }
    const int first = rule.pieceAt(p);
    if (first == 0) return false;
    if (!rule.isDue(first)) {
        stop = true;
        return false;
    }
    const auto take = [&](int i) {
        if (tap) {
            rule.runBefore();
            rule.runPickedAt(i, p);
            rule.runPicked(i);
        } else {
            pick(rule, i, p);
        }
    };
    take(first);
    // isDue was asked for the first piece only; the later ones need just canTake.
    if (rule.takesEvery())
        for (int i = first + 1; i <= rule.count(); ++i)
            if (rule.canTake(i, p)) take(i);
    return true;
}

bool RuleBook::began(engine::Vec2 p) {
    if (refuseWhileHeld_ && held_.isDragging()) return false;
    bool took = false;
    for (StepRule& rule : rules_) {
        const bool takesPieces =
            rule.kind() == StepRule::Kind::Tap || rule.kind() == StepRule::Kind::Drag;
        // The step is read afresh for each rule. If a rule that passes on changes it from 1 to 2,
        // a later rule for step 2 gets the same touch.
        if (!takesPieces || !rule.holdsAt(step_)) continue;
        bool stop = false;
        const bool ran = run(rule, p, stop);
        took = took || ran;
        if (stop || (ran && !rule.passesOn())) break;
    }
    return took;
}

void RuleBook::moved(engine::Vec2 p) {
    moveHeld(p);
    // Read after moveHeld, so a step change made by a hit there counts, then fixed, so a Move rule
    // that changes the step does not start the next step's rules within the same move.
    const int now = step_;
    const int i = held_.isDragging() ? held_.index() : 0;
    for (StepRule& rule : rules_) {
        if (rule.kind() != StepRule::Kind::Move || !rule.holdsAt(now)) continue;
        rule.runMoving(i);
        rule.runMovingAt(i, p);
    }
}

void RuleBook::moveHeld(engine::Vec2 p) {
    // A piece let go keeps its rule until the next pick: a move that reaches
    // the book after the hold ended (a route that passes every move on)
    // moves nothing.
    if (!held_.isDragging()) return;
    const StepRule* rule = held_.rule();
    if (rule == nullptr || !rule->holdsAt(step_)) return;
    const int i = held_.index();
    if (rule->followsFinger()) held_.follow(p + rule->fingerOffset());
    rule->runMoving(i);
    // Checked again because the action just run may have ended the hold.
    if (held_.isDragging()) rule->runMovingAt(i, p);
    if (!held_.isDragging() || rule->dropsOnRelease()) return;  // the moving action ended the hold
    const int target = rule->dropTest(i);
    // Target 0 is already a hit; only a negative result means none was met.
    if (target < 0) return;
    held_.release();
    rule->runHit(i, target);
}

void RuleBook::sendBack(const StepRule& rule, int i) {
    const engine::Vec2 to = rule.hasRest() ? rule.rest() : held_.start();
    std::function<void()> then;
    if (rule.missedWhenBackAction()) {
        // The action and the index are copied, since the piece arrives later, when held_ may
        // already hold another.
        StepRule::Index back = rule.missedWhenBackAction();
        then = [back, i] { back(i); };
    }
    if (rule.returnMove())
        levelkit::sendBack(held_.piece(), to, *rule.returnMove(), std::move(then));
    else
        held_.sendTo(to, rule.backSeconds(), std::move(then));
}

void RuleBook::ended(engine::Vec2) {
    const StepRule* rule = held_.rule();
    // The hold is ended before the step is checked: after a step change during the drag neither
    // hit nor miss runs, yet the Lift rules still get the index.
    const bool holding = held_.takeEnd();
    const int i = holding ? held_.index() : 0;
    if (holding && rule != nullptr && rule->holdsAt(step_)) {
        rule->runReleased(i);
        // A rule that drops while moving had its test in moveHeld, so letting go counts as a miss.
        const int target = rule->dropsOnRelease() ? rule->dropTest(i) : -1;
        if (target >= 0) {
            held_.release();
            rule->runHit(i, target);
        } else {
            if (rule->lowersOnMiss()) held_.lower();
            if (!rule->staysOnMiss()) sendBack(*rule, i);
            if (rule->lowersTo() && held_.piece() != nullptr)
                held_.piece()->setLocalZOrder(*rule->lowersTo());
            rule->runMissed(i);
        }
    }
    // Read after the hit or miss actions, so Lift rules of a step just reached run on this same
    // release.
    const int now = step_;
    for (StepRule& lift : rules_)
        if (lift.kind() == StepRule::Kind::Lift && lift.holdsAt(now)) lift.runPicked(i);
}

}  // namespace levelkit
