// Which task of a room takes a touch: ordered rows per phase, for rooms
// whose popups do not simply take the touches while open.
//
//   TouchRoute route;
//   route.began = {{kLadder, takesTouches}, {kGeyser, isInPlay}};
//   route.moved = {{kEveryTask, takesTouches}};
//   route.ended = route.moved;
//   route.rest = RouteRest::RoomRules;
//   route.stop = SoundAtEnd::Always;
//   setRoute(route);
//
// In each phase the first row whose test the task passes takes the touch
// (a row of kEveryTask tests the tasks in number order). A phase with no
// rows keeps the room's own routing: began to the open task, moved and
// ended to the open task while it holds a piece; rows of `toOpenTask()`
// give the open task every move or touch end, holding or not. A touch no
// row takes goes to what `rest` names. A task that takes a touch end first lets go of its piece
// (HeldItem::letGo) unless the room keeps holds over a touch end.
#pragma once

#include <functional>
#include <vector>

#include "levels/kit/Task.h"

namespace levelkit {

// A row's task number that stands for every task, in number order.
constexpr int kEveryTask = 0;

using TaskTest = bool (*)(const Task&);

struct RouteRow {
    int task;
    TaskTest takes;
};

// What takes a touch that no row of its phase takes.
enum class RouteRest {
    RoomTap,    // began: a room tap (RoomTapRule); moved, ended: nothing
    RoomRules,  // the room's own rules (TaskRoom::roomTap, roomDrag)
    // The room's rules come before the tasks: a touch that begins while
    // every popup is shut, and the moves and the end of a piece they hold.
    // The rest is routed as with RoomTap.
    RoomRulesFirst,
    Nothing,
};

// Whether a touch end stops the work sound (Level::resetSnd) before it is
// routed.
enum class SoundAtEnd {
    Keep,
    WhenHolding,  // while the open task holds a piece
    Always,
    // While the popup of the route's soundTask is open, whatever it holds
    // and whether or not it has ended.
    WhileOpen,
};

// What a room tap asks and does.
struct RoomTapRule {
    // Refused while the room's input lock runs; a tap runs the lock.
    bool locks = true;
    // Refused while a popup is opening, open or closing.
    bool needsAllShut = true;
    // Only for a task that is available (its arrow shows).
    bool needsAvailable = true;
    // The task opened is marked open (TaskRoom::markOpen).
    bool marks = false;
    // Runs after "tap.mp3", before the lock and the opening.
    std::function<void(Task&)> tapped;

    // A tap that runs no lock and is refused for none of the room's checks:
    // any task under the finger that has not ended opens, even while another
    // popup is in play or the task's arrow is hidden.
    static RoomTapRule unguarded() {
        RoomTapRule rule;
        rule.locks = false;
        rule.needsAllShut = false;
        rule.needsAvailable = false;
        return rule;
    }
};

struct TouchRoute {
    std::vector<RouteRow> began, moved, ended;
    RouteRest rest = RouteRest::RoomTap;
    SoundAtEnd stop = SoundAtEnd::Keep;
    RoomTapRule roomTap;
    // After a touch that begins, whatever took it: a room tap as well when
    // this says so (a room that opens popups while another is in play).
    std::function<bool()> roomTapAfter;
    // The task that SoundAtEnd::WhileOpen asks about.
    int soundTask = 0;
};

// The tests the kit's rooms use; a level's own are plain functions beside
// its route.
inline bool isOpenTask(const Task& t) {
    return t.isOpen();
}
inline bool isHolding(const Task& t) {
    return t.held.isDragging();
}
// The rows that give the open task every touch of a phase, holding or not.
inline std::vector<RouteRow> toOpenTask() {
    return {{kEveryTask, isOpenTask}};
}
// The task is the one the room has marked open (TaskRoom::markOpen).
inline bool isMarkedOpen(const Task& t) {
    return t.isMarked();
}

}  // namespace levelkit
