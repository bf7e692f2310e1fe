// A rule of one step of a task: which pieces a touch can take, and what a
// tap, a drop or a missed drop does. Rules are made by Task::tap() and
// Task::drag() and set up by chaining:
//
//   drag(2, {trayNails[1], trayNails[2]}).mark(kAvailable).raise(10)
//       .onto({newNails[1], newNails[2]}, [this](int, int hole) { return holeEmpty(hole); })
//       .hit([this](int nail, int hole) { dropNail(nail, hole); })
//       .missed([this](int) { nailHint(0.3f); });
//
// Pieces and targets are numbered from 1 in the order given. Rules live in
// a RuleBook (levels/kit/RuleBook.h): a task's own, or the room's.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"
#include "levels/kit/Marks.h"
#include "levels/kit/ReturnMove.h"

namespace levelkit {

// The step of a rule that holds at every step.
constexpr int kAnyStep = std::numeric_limits<int>::min();

// When a drag rule's pick plays "tap.mp3": before the hand hint hides (the
// default), after the picked action, or not at all (the level plays its
// own).
enum class PickSound { First, Last, None };

class StepRule {
public:
    // A lift rule takes no piece: its picked action runs at every touch end
    // of its step (Task::lift). A move rule takes none either: its moving
    // actions run at every move of its step (Task::everyMove).
    enum class Kind { Tap, Drag, Lift, Move };
    using Index = std::function<void(int)>;
    using Pair = std::function<void(int, int)>;

    StepRule(Kind kind, int step, std::vector<engine::Node*> pieces)
        : kind_(kind), step_(step), pieces_(std::move(pieces)) {}

    // --- picking -----------------------------------------------------------
    // Only pieces whose opacity is `opacity`.
    StepRule& mark(int opacity) {
        mark_ = opacity;
        return *this;
    }
    // Only pieces that run no action (not flying anywhere).
    StepRule& idle() {
        idle_ = true;
        return *this;
    }
    // Only the first `count` pieces.
    StepRule& first(int count) {
        count_ = count;
        return *this;
    }
    // A further condition on piece i.
    StepRule& when(std::function<bool(int)> canTake) {
        when_ = std::move(canTake);
        return *this;
    }
    // A picked piece goes to local z-order z (it keeps it after a missed
    // drop unless the rule lowers it).
    StepRule& raise(int z = 10) {
        raiseZ_ = z;
        return *this;
    }
    // A missed drop puts a raised piece back to z-order 0.
    StepRule& lowerOnMiss() {
        lowerOnMiss_ = true;
        return *this;
    }
    // The pick leaves the hand hint alone (it hides it by default).
    StepRule& keepHint() {
        keepHint_ = true;
        return *this;
    }
    // Runs before the pick's "tap.mp3" (a stop of all effects).
    StepRule& before(std::function<void()> action) {
        before_ = std::move(action);
        return *this;
    }
    // When the pick plays "tap.mp3" (PickSound).
    StepRule& pickSound(PickSound when) {
        pickSound_ = when;
        return *this;
    }
    // The touch is tested on the rule's pieces, but piece i of `held` is the
    // one taken (a tool-box icon stands for its tool).
    StepRule& carries(std::vector<engine::Node*> held) {
        carries_ = std::move(held);
        return *this;
    }
    // The taken piece is placed at the finger as it is picked.
    StepRule& toFinger() {
        toFinger_ = true;
        return *this;
    }
    // Runs with the touch point as the piece is picked, before `picked`
    // (a piece placed relative to the finger); for a tap rule, as the tap's
    // action runs, before `picked`.
    StepRule& pickedAt(std::function<void(int, engine::Vec2)> action) {
        pickedAt_ = std::move(action);
        return *this;
    }
    // Every piece under the finger, in order: a tap rule runs its action for
    // each, a drag rule picks each (its picked action each) and holds the
    // last one.
    StepRule& every() {
        every_ = true;
        return *this;
    }
    // Once it has run, the touch goes on to the later rules of the step.
    StepRule& passOn() {
        passOn_ = true;
        return *this;
    }
    // A tap rule that needs no piece: any touch runs its action (piece 0).
    StepRule& anywhere() {
        anywhere_ = true;
        return *this;
    }
    // The first piece under the finger decides: when it fails `due`, no
    // later piece and no later rule takes the touch.
    StepRule& whenFirst(std::function<bool(int)> due) {
        whenFirst_ = std::move(due);
        return *this;
    }
    // The touch need not be on the piece: the rule's other tests alone
    // decide (a piece that answers to a touch anywhere, or in an area of
    // its own, with whenAt). Unlike anywhere(), the piece is taken.
    StepRule& anyTouch() {
        anyTouch_ = true;
        return *this;
    }
    // A further condition on piece i and the touch point.
    StepRule& whenAt(std::function<bool(int, engine::Vec2)> canTake) {
        whenAt_ = std::move(canTake);
        return *this;
    }
    // Runs after the pick (or, for a tap rule, is the tap's action).
    StepRule& picked(Index action) {
        picked_ = std::move(action);
        return *this;
    }

    // --- dropping ----------------------------------------------------------
    // The drop test: the held piece's box meets the target's box.
    StepRule& onto(engine::Node* target) { return onto(std::vector<engine::Node*>{target}); }
    // The first target, in order, whose box meets the piece's and that
    // `accepts(piece, target)`.
    StepRule& onto(std::vector<engine::Node*> targets, std::function<bool(int, int)> accepts = {}) {
        targets_ = std::move(targets);
        accepts_ = std::move(accepts);
        return *this;
    }
    // The drop test: the piece's box meets a fixed rectangle (in the
    // popup's units, already on the board).
    StepRule& ontoRect(engine::Rect rect) {
        rect_ = rect;
        hasRect_ = true;
        return *this;
    }
    // The box that stands for the tool's working part (a hit marker's);
    // by default the held piece's own bounding box.
    StepRule& hitBox(std::function<engine::Rect()> box) {
        hitBox_ = std::move(box);
        return *this;
    }
    // Runs on every move of the held piece, after it is placed and before
    // the drop test.
    StepRule& moving(Index action) {
        moving_ = std::move(action);
        return *this;
    }
    // Runs on every move with the touch point, after `moving`.
    StepRule& movingAt(std::function<void(int, engine::Vec2)> action) {
        movingAt_ = std::move(action);
        return *this;
    }
    // The held piece is not placed at the finger: the moving actions place
    // it themselves (a tool that slides along one axis only).
    StepRule& placedByMove() {
        follows_ = false;
        return *this;
    }
    // Where the piece stands relative to the finger (unscaled offset).
    StepRule& offset(engine::Vec2 fromFinger) {
        offset_ = fromFinger;
        return *this;
    }
    StepRule& hit(Pair action) {
        hit_ = std::move(action);
        return *this;
    }
    // The drop test runs at the touch end instead of at every move.
    StepRule& dropOnRelease() {
        dropOnRelease_ = true;
        return *this;
    }
    // Runs first at the end of a hold by a touch end, before the drop test
    // and the return move.
    StepRule& released(Index action) {
        released_ = std::move(action);
        return *this;
    }

    // --- a missed drop -----------------------------------------------------
    StepRule& backIn(float seconds) {
        backSeconds_ = seconds;
        return *this;
    }
    // A missed drop sends the piece to this point instead of its start.
    StepRule& backTo(engine::Vec2 rest) {
        rest_ = rest;
        hasRest_ = true;
        return *this;
    }
    // A missed drop goes back as one move of its own (levels/kit/
    // ReturnMove.h), the missed-when-back action last in it.
    StepRule& back(const ReturnMove& move) {
        return_ = move;
        return *this;
    }
    // A missed drop puts the piece to local z-order z once its return move
    // is on its way.
    StepRule& lowerTo(int z) {
        lowerTo_ = z;
        return *this;
    }
    // A missed drop leaves the piece where it is.
    StepRule& stays() {
        stays_ = true;
        return *this;
    }
    // Runs at the release of a missed drop (the hint shown again)...
    StepRule& missed(Index action) {
        missed_ = std::move(action);
        return *this;
    }
    // ... or at the end of the return move.
    StepRule& missedWhenBack(Index action) {
        missedWhenBack_ = std::move(action);
        return *this;
    }

    // --- used by the task --------------------------------------------------
    Kind kind() const { return kind_; }
    int step() const { return step_; }
    bool holdsAt(int step) const { return step_ == kAnyStep || step_ == step; }
    int count() const;
    engine::Node* piece(int i) const;
    // The first piece (1-based) that a touch at p takes; 0 when none.
    int pieceAt(engine::Vec2 p) const;
    bool canTake(int i, engine::Vec2 p) const;
    // The piece a pick of piece i takes (the carried one, if any).
    engine::Node* taken(int i) const;
    // The drop test for held piece i: the target hit (1-based, or 0 for a
    // rectangle or a finished rub), or -1 for no hit.
    int dropTest(int i) const;
    engine::Rect toolBox(int i) const;

    void runPicked(int i) const {
        if (picked_) picked_(i);
    }
    void runMoving(int i) const {
        if (moving_) moving_(i);
    }
    void runMovingAt(int i, engine::Vec2 p) const {
        if (movingAt_) movingAt_(i, p);
    }
    bool followsFinger() const { return follows_; }
    void runHit(int i, int target) const {
        if (hit_) hit_(i, target);
    }
    void runMissed(int i) const {
        if (missed_) missed_(i);
    }
    const Index& missedWhenBackAction() const { return missedWhenBack_; }
    int raiseZ() const { return raiseZ_; }
    bool lowersOnMiss() const { return lowerOnMiss_; }
    bool keepsHint() const { return keepHint_; }
    void runBefore() const {
        if (before_) before_();
    }
    PickSound pickSoundAt() const { return pickSound_; }
    bool placesAtFinger() const { return toFinger_; }
    void runPickedAt(int i, engine::Vec2 p) const {
        if (pickedAt_) pickedAt_(i, p);
    }
    bool takesEvery() const { return every_; }
    bool passesOn() const { return passOn_; }
    bool takesAnywhere() const { return anywhere_; }
    bool isDue(int i) const { return !whenFirst_ || whenFirst_(i); }
    bool dropsOnRelease() const { return dropOnRelease_; }
    void runReleased(int i) const {
        if (released_) released_(i);
    }
    const std::optional<ReturnMove>& returnMove() const { return return_; }
    const std::optional<int>& lowersTo() const { return lowerTo_; }
    float backSeconds() const { return backSeconds_; }
    bool hasRest() const { return hasRest_; }
    engine::Vec2 rest() const { return rest_; }
    bool staysOnMiss() const { return stays_; }
    engine::Vec2 fingerOffset() const { return offset_; }

private:
    Kind kind_;
    int step_;
    std::vector<engine::Node*> pieces_;
    int count_ = -1;
    int mark_ = kAnyMark;
    bool idle_ = false;
    std::function<bool(int)> when_;
    int raiseZ_ = -1;
    bool lowerOnMiss_ = false;
    bool keepHint_ = false;
    std::function<void()> before_;
    Index picked_;
    PickSound pickSound_ = PickSound::First;
    std::vector<engine::Node*> carries_;
    bool toFinger_ = false;
    std::function<void(int, engine::Vec2)> pickedAt_;
    bool every_ = false;
    bool passOn_ = false;
    bool anywhere_ = false;
    std::function<bool(int)> whenFirst_;
    bool anyTouch_ = false;
    std::function<bool(int, engine::Vec2)> whenAt_;

    std::vector<engine::Node*> targets_;
    std::function<bool(int, int)> accepts_;
    engine::Rect rect_;
    bool hasRect_ = false;
    std::function<engine::Rect()> hitBox_;
    Index moving_;
    std::function<void(int, engine::Vec2)> movingAt_;
    bool follows_ = true;
    engine::Vec2 offset_;
    Pair hit_;
    bool dropOnRelease_ = false;
    Index released_;

    float backSeconds_ = 0.3f;
    engine::Vec2 rest_;
    bool hasRest_ = false;
    bool stays_ = false;
    Index missed_;
    Index missedWhenBack_;
    std::optional<ReturnMove> return_;
    std::optional<int> lowerTo_;
};

}  // namespace levelkit
