// A room of task popups: the frame of the repair and cleaning levels.
//
// The room holds its tasks in their order (task 1, 2, ...). It routes the
// first touch of every event:
//
//   - began: to the first task whose popup is open (scale exactly its open
//     scale), else it is a room tap;
//   - moved: to the open task while it holds a piece;
//   - ended: to the open task while it holds a piece (the hold ends first,
//     unless the room's rules keep it over a touch end).
//
// A room tap opens the first task, in order, whose room objects hold the
// touch, while it is available (its arrow is visible, or what the task
// says), it has not ended, every popup is shut (none opening, open or
// closing) and the room's input lock is free. It sets the task's step to 0,
// plays "tap.mp3", runs the lock, opens the popup and shows its first hint.
//
// A room whose touches go otherwise sets a route (levels/kit/TouchRoute.h):
// rows that say which task takes each phase, what a room tap asks, and
// whether the room's own rules (roomTap, roomDrag: a book of step rules
// on roomStep and roomHeld) take the touches no task takes.
//
// checkViewCmplt(task) counts each task once; the last one completes the
// level exactly once through the panel.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "levels/kit/Level.h"
#include "levels/kit/LevelScene.h"
#include "levels/kit/RuleBook.h"
#include "levels/kit/Task.h"
#include "levels/kit/TaskCounter.h"
#include "levels/kit/TouchRoute.h"

namespace levelkit {

struct RoomRules {
    // The tasks the counter counts to; 0: every task the room holds.
    int tasks = 0;
    int popupZ = 0;            // local z-order of the popups in the level
    float lockSeconds = 0.5f;  // the input lock a room tap runs
    // Whether a touch end ends the hold of a piece (one level keeps it).
    bool touchEndDrops = true;
};

class TaskRoom : public Level {
public:
    // Counts `task` once; the last task completes the level (once).
    void checkViewCmplt(int task);
    const TaskCounter& finishedTasks() const { return counter_; }

    // Task `number` (1 to the count); null for any other number.
    Task* task(int number) const;
    int taskCount() const { return static_cast<int>(tasks_.size()); }
    // The first task, in order, whose popup is open; null when none is.
    Task* openTask() const;
    bool allPopupsShut() const;

    const RoomRules& rules() const { return rules_; }

    // The room's background: where the step bursts stand, and the node
    // whose running actions lock room taps. Set it in buildRoom().
    engine::Node* background = nullptr;
    // Where a task's step burst stands: the background's position.
    Vec2 burstSpot() const;

    // The stage of the room's own rules, and the piece they hold.
    int roomStep = 0;
    HeldItem roomHeld;

    // The task marked open (0: none): a route's test for a room that
    // counts a popup open from its room tap until it says otherwise.
    int markedTask() const { return marked_; }
    void markOpen(int task) { marked_ = task; }
    // The mark of `task` goes `seconds` from now, by an action on the level,
    // unless another task is marked by then.
    void unmarkAfter(int task, float seconds);

protected:
    explicit TaskRoom(int number) : Level(number) { book_.setLevel(*this); }

    // The room's rules; set them in buildRoom() before the first task.
    void setRules(const RoomRules& rules) { rules_ = rules; }
    // The order in which a room tap tests the tasks' objects, as task
    // numbers, when it is not the tasks' own order.
    void setRoomTapOrder(std::vector<int> numbers) { tapOrder_ = std::move(numbers); }

    // Creates task T(args...) as the next popup (its number is its place),
    // adds it to the level at the rules' popup z-order, at scale 0, and
    // builds it. Null when it cannot be made; buildRoom() then fails.
    template <class T, class... Args>
    T* addTask(Args&&... args) {
        T* t = engine::initAutoreleased(new (std::nothrow) T(static_cast<Args&&>(args)...));
        if (t == nullptr) return nullptr;
        return attachTask(t) ? t : nullptr;
    }

    // The room's task arrows (levels/kit/RoomRows.h), added to the level
    // now, in row order: each with addTaskArrow, then flipped and set to its
    // z-order where its row says so. Each is handed to the task its row
    // names (Task::setArrow): at once if that task is attached already,
    // else as it is attached, before its build(). The form with `arrows`
    // also gives them in row order. False if an arrow cannot be made.
    template <std::size_t N>
    bool addArrows(const ArrowRow (&rows)[N], Sprite* (&arrows)[N]) {
        return spritesOfRows(rows, arrows, [this](const ArrowRow& row) { return addArrowOf(row); });
    }
    template <std::size_t N>
    bool addArrows(const ArrowRow (&rows)[N]) {
        Sprite* arrows[N] = {};
        return addArrows(rows, arrows);
    }

    // Routes the touches by `route` from now on (set it in buildRoom()).
    void setRoute(TouchRoute route);

    // The room's own rules, tested in the order they were written at stage
    // roomStep; they take touches only where the route says so.
    StepRule& roomDrag(int stage, std::vector<engine::Node*> pieces) {
        return book_.drag(stage, std::move(pieces));
    }
    RuleBook& roomBook() { return book_; }

    // After the last task is counted: the panel's completion calls.
    virtual void levelComplete();

    void touchBegan(Vec2 p) override;
    void touchMoved(Vec2 p) override;
    void touchEnded(Vec2 p) override;
    void roomTap(Vec2 p);

private:
    bool attachTask(Task* task);
    Sprite* addArrowOf(const ArrowRow& row);
    // The first task a phase's rows give the touch to; null when none.
    Task* routed(const std::vector<RouteRow>& rows) const;
    void routeBegan(Vec2 p);
    void routeMoved(Vec2 p);
    void routeEnded(Vec2 p);
    // The room's rules take the end of a hold of theirs.
    void roomRulesEnded(Vec2 p);

    RoomRules rules_;
    TaskCounter counter_{0};
    std::vector<Task*> tasks_;  // owned by the scene graph
    std::vector<int> tapOrder_;
    std::vector<std::pair<int, Sprite*>> arrowsToHand_;  // task number, arrow
    std::unique_ptr<TouchRoute> route_;
    RoomTapRule tapRule_;
    int marked_ = 0;
    RuleBook book_{roomStep, roomHeld};
};

}  // namespace levelkit
