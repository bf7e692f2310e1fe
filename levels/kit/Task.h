// One task of a room: its popup layer, its step, the piece it holds, its
// steps as rules, and how it ends.
//
// A task is its popup: a board-sized layer added to the level at scale 0.
// It counts as open while its scale is exactly its opening's open scale.
// Its steps are written as rules in build(), one block per step:
//
//   drag(0, {glueGun}).idle().onto(looseLeg)
//       .hit([this](int, int) { glue(); })
//       .missed([this](int) { legHint(0.3f); });
//   drag(1, {looseLeg}).idle().mark(kAvailable).onto(fixedLeg)
//       .hit([this](int, int) { fitLeg(); })
//       .missed([this](int) { fitHint(0.3f); });
//
// The task's rules are a RuleBook (levels/kit/RuleBook.h) on its step and
// its held piece. A touch that begins in the open popup runs the first rule
// of the current step that finds a piece under the finger: a tap rule runs
// its action; a drag rule picks the piece ("tap.mp3", the hand hint hidden,
// the piece held with its start position and index, raised where the rule
// says). While it is held every move places it at the finger and runs the
// rule's drop test: a hit ends the hold and runs the rule's hit. A release
// short of the target sends the piece back (in 0.3 s unless the rule says
// otherwise) and runs the rule's missed action; a touch end that holds
// nothing sends nothing back, so that a route which passes every touch end
// on never plays a miss twice. Tasks with steps that fit no rule override
// began, moved or ended and call the defaults for the rest.
//
// end(row) ends the task exactly once: later calls do nothing, and from that
// moment the task takes no touches and no room tap opens it again. The row
// (levels/kit/TaskEnd.h) says how the popup closes, when the step burst
// shows and when the work sound stops (Level::resetSndLater); the
// completion closure sets the step to 0, shows the room object's done
// picture (setDonePicture), runs completed(), hides the task's arrow and
// counts the task (checkViewCmplt).
//
// The hand hint of a task is the level's (Level::handHint, pressHint): a
// piece passed as a node stands for its position plus the hand's offset.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "levels/kit/Basics.h"
#include "levels/kit/HandPoint.h"
#include "levels/kit/HeldItem.h"
#include "levels/kit/RuleBook.h"
#include "levels/kit/StepRule.h"
#include "levels/kit/TaskArrow.h"
#include "levels/kit/TaskEnd.h"
#include "levels/kit/TaskPopup.h"

class Hint;

namespace levelkit {

class Level;
class TaskRoom;

class Task : public engine::Layer {
public:
    using Vec2 = engine::Vec2;
    using Sprite = engine::Sprite;

    int number() const { return number_; }
    // The step inside the popup; a room tap that opens the popup sets it to
    // 0, and so does the task's completion.
    int step = 0;
    HeldItem held;

    // True from the call of end() on.
    bool hasEnded() const { return ended_; }
    bool isOpen() const;
    bool isShut() const;
    // The room has marked this task open (TaskRoom::markOpen).
    bool isMarked() const;

    // --- what the room asks ----------------------------------------------
    // A room tap at p is for this task: one of its room objects holds p, or
    // p is in its tap area when it has one (setTapArea).
    virtual bool roomHit(Vec2 p) const;
    // The task can be opened: its arrow is visible (true without an arrow).
    virtual bool isAvailable() const;
    // Opens the popup: the opening's scale-up and voices, then the first
    // hint (showOpeningHint).
    virtual void open();
    // The first touch of an event while the popup is open; moved and ended
    // only while a piece is held, or, for ended, once a touch end has let go
    // of it (HeldItem::letGo).
    virtual void began(Vec2 p);
    virtual void moved(Vec2 p);
    virtual void ended(Vec2 p);

    // Where the room put this task; called once by the room.
    bool attach(TaskRoom& room, int number);

    const PopupOpening& opening() const { return opening_; }
    // The bobbing arrow over the task's room object; set by the room or by
    // addArrow().
    Sprite* arrow() const { return arrow_; }
    void setArrow(Sprite* arrow) { arrow_ = arrow; }

    // The level the task belongs to (the room that attached it).
    Level& level() const;

protected:
    Task() = default;

    // Builds the popup's content and its step rules; false fails the level.
    virtual bool build() = 0;
    virtual void showOpeningHint() {}
    // In the completion closure, before the arrow is hidden and the task is
    // counted (a room picture that changes then).
    virtual void completed() {}

    // --- building ------------------------------------------------------------
    TaskRoom& room() const { return *room_; }
    Hint& hint() const;
    Vec2 pt(Vec2 design) const;
    Vec2 pt(float x, float y) const { return pt(Vec2{x, y}); }
    // A sprite at a design point, scaled (sx, sy), added to this popup.
    Sprite* add(const std::string& picture, Vec2 design, int z = 0);
    Sprite* add(const PictureAt& row, int z = 0) { return add(row.picture, row.spot, z); }

    void setOpening(const PopupOpening& opening) { opening_ = opening; }
    // The task's objects in the room: a room tap in any of their boxes is
    // for this task.
    void setRoomObjects(std::vector<Sprite*> objects) { roomObjects_ = std::move(objects); }
    // Adds the task's bobbing arrow to the level.
    Sprite* addArrow(const TaskArrowSpot& spot);
    // Room object i (0-based) of setRoomObjects().
    Sprite* roomObject(std::size_t i = 0) const {
        return i < roomObjects_.size() ? roomObjects_[i] : nullptr;
    }
    // A room tap is for this task inside `design` (its lower-left corner
    // and size in design units, scaled by the board) instead of the room
    // objects' boxes.
    void setTapArea(engine::Rect design) { tapArea_ = design; }
    // What room object 0 shows once the task is done: `picture`, or, for
    // null, nothing (it is hidden). Set at the completion, before
    // completed().
    void setDonePicture(const char* picture) {
        donePicture_ = picture;
        hasDoneLook_ = true;
    }

    // --- hints -----------------------------------------------------------------
    // The level's hand hints (Level::handHint, Level::pressHint).
    void handHint(float delay, HandPoint from, HandPoint to) const;
    // The hand along `path`, its design points put on the board.
    void handHint(float delay, const HintPath& path) const {
        handHint(delay, pt(path.from), pt(path.to));
    }
    void pressHint(float delay, HandPoint at) const;
    // A design point moved `shift` units right after the board factors
    // (Level::offBoard).
    Vec2 offBoard(Vec2 design, float shift) const;

    // The rules of the steps, tested in the order they were written.
    StepRule& tap(int step, std::vector<engine::Node*> pieces);
    StepRule& drag(int step, std::vector<engine::Node*> pieces);
    // A rule whose picked action runs at every touch end of `step`, held or
    // not, after the held piece's end (RuleBook::lift).
    StepRule& lift(int step) { return book_.lift(step); }
    // A rule whose moving actions run at every move of `step` that reaches
    // the task, held or not (RuleBook::everyMove).
    StepRule& everyMove(int step) { return book_.everyMove(step); }
    // A touch that begins while a piece is held takes nothing (the piece
    // stays held over a touch end swallowed under a modal layer).
    void refuseWhileHeld() { book_.refuseWhileHeld(); }

    // --- ending ----------------------------------------------------------------
    // Ends the task once; `beforeShrink` runs as the popup starts to shrink.
    void end(const TaskEnd& row, std::function<void()> beforeShrink = {});

    // A repeating timer of this task, stopped when the task ends (and by
    // stopTicks()).
    template <class T>
    void startTick(void (T::*method)(), float interval) {
        schedule(method, interval);
        stopTick_.push_back([this, method] { unschedule(method); });
    }
    void stopTicks();

private:
    void complete();

    TaskRoom* room_ = nullptr;
    int number_ = 0;
    bool ended_ = false;
    PopupOpening opening_{};
    std::vector<Sprite*> roomObjects_;
    std::optional<engine::Rect> tapArea_;
    const char* donePicture_ = nullptr;
    bool hasDoneLook_ = false;
    Sprite* arrow_ = nullptr;
    std::vector<std::function<void()>> stopTick_;
    RuleBook book_{step, held};
};

}  // namespace levelkit
