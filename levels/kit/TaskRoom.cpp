/*
 * Holds the popups of a room and decides who gets each touch. Without a route a touch goes to the
 * open task or becomes a room tap; with one, the route's rows, the open task and the room's own
 * rule book are asked in an order set by route.rest. Both ways share roomTap(), which opens a
 * task, and the popups' scales, which tell which task is open. Tasks report their end through
 * checkViewCmplt(), and the counter decides when the level is complete.
 */
#include "levels/kit/TaskRoom.h"

#include "engine/Act.h"
#include "levels/kit/InputLock.h"
#include "panel/setting_penal.h"

namespace levelkit {

bool TaskRoom::attachTask(Task* task) {
    addChild(task, rules_.popupZ);
    task->setScale(0.f);
    tasks_.push_back(task);
    // The counter is made anew for each task attached, so tasks have to be attached before any is
    // counted. With rules_.tasks at 0 the limit grows with the room: after the third task it is 3.
    counter_ = TaskCounter(rules_.tasks > 0 ? rules_.tasks : taskCount());
    // The task is already in tasks_, so taskCount() is its own number here and picks out the
    // arrows made before it.
    for (const auto& [number, arrow] : arrowsToHand_)
        if (number == taskCount()) task->setArrow(arrow);
    return task->attach(*this, taskCount());
}

engine::Sprite* TaskRoom::addArrowOf(const ArrowRow& row) {
    Sprite* arrow = addTaskArrow(this, row.spot, board());
    if (arrow == nullptr) return nullptr;
    if (row.flippedY) arrow->setFlippedY(true);
    if (row.z) arrow->setLocalZOrder(*row.z);
    if (Task* t = task(row.task))
        t->setArrow(arrow);
    else
        arrowsToHand_.emplace_back(row.task, arrow);
    return arrow;
}

Task* TaskRoom::task(int number) const {
    return number >= 1 && number <= taskCount() ? tasks_[static_cast<std::size_t>(number - 1)]
                                                : nullptr;
}

Task* TaskRoom::openTask() const {
    for (Task* t : tasks_)
        if (t->isOpen()) return t;
    return nullptr;
}

bool TaskRoom::allPopupsShut() const {
    for (const Task* t : tasks_)
        if (!t->isShut()) return false;
    return true;
}

TaskRoom::Vec2 TaskRoom::burstSpot() const {
    return background != nullptr ? background->getPosition() : pt(512, 384);
}

void TaskRoom::touchBegan(Vec2 p) {
    if (route_ != nullptr) return routeBegan(p);
    if (Task* t = openTask())
        t->began(p);
    else
        roomTap(p);
}

void TaskRoom::touchMoved(Vec2 p) {
    if (route_ != nullptr) return routeMoved(p);
    Task* t = openTask();
    if (t != nullptr && t->held.isDragging()) t->moved(p);
}

void TaskRoom::touchEnded(Vec2 p) {
    if (route_ != nullptr) return routeEnded(p);
    Task* t = openTask();
    if (t == nullptr || !t->held.isDragging()) return;
    if (rules_.touchEndDrops) t->held.letGo();
    t->ended(p);
}

void TaskRoom::setRoute(TouchRoute route) {
    // The tap rule is copied out before the route is moved from. It is kept apart because
    // roomTap() also reads it in a room that has no route.
    tapRule_ = route.roomTap;
    route_ = std::make_unique<TouchRoute>(std::move(route));
}

void TaskRoom::unmarkAfter(int task, float seconds) {
    // The mark is compared when the wait ends, not now, so a task marked in the meantime keeps its
    // mark.
    runAction(act::seq(act::wait(seconds), act::call([this, task] {
                           if (marked_ == task) marked_ = 0;
                       })));
}

// Row order comes before task order. With a row for task 2 followed by a kEveryTask row, task 2 is
// asked first, then tasks 1, 2, 3 in turn. A row naming a task the room does not hold is passed
// over.
Task* TaskRoom::routed(const std::vector<RouteRow>& rows) const {
    for (const RouteRow& row : rows) {
        if (row.task != kEveryTask) {
            Task* t = task(row.task);
            if (t != nullptr && row.takes(*t)) return t;
            continue;
        }
        for (Task* t : tasks_)
            if (row.takes(*t)) return t;
    }
    return nullptr;
}

void TaskRoom::routeBegan(Vec2 p) {
    const TouchRoute& route = *route_;
    const bool rulesFirst = route.rest == RouteRest::RoomRulesFirst;
    // Under RoomRulesFirst the book is offered the touch only while every popup is shut. If it
    // takes the touch, no task sees it; if not, the touch goes on to the tasks and then to
    // roomTap().
    if (!(rulesFirst && allPopupsShut() && book_.began(p))) {
        Task* t = route.began.empty() ? openTask() : routed(route.began);
        if (t != nullptr)
            t->began(p);
        else if (route.rest == RouteRest::RoomRules)
            book_.began(p);
        else if (route.rest != RouteRest::Nothing)
            roomTap(p);
    }
    // Asked after the touch has been handled, whoever took it, so the test sees the state that
    // handling left.
    if (route.roomTapAfter && route.roomTapAfter()) roomTap(p);
}

void TaskRoom::routeMoved(Vec2 p) {
    const TouchRoute& route = *route_;
    if (route.rest == RouteRest::RoomRulesFirst && roomHeld.isDragging()) return book_.moved(p);
    Task* t = nullptr;
    if (!route.moved.empty()) {
        t = routed(route.moved);
    } else {
        t = openTask();
        // An open task that holds nothing ends the move here, so it does not reach the room's
        // rules.
        if (t != nullptr && !t->held.isDragging()) return;
    }
    if (t != nullptr)
        t->moved(p);
    else if (route.rest == RouteRest::RoomRules)
        book_.moved(p);
}

void TaskRoom::roomRulesEnded(Vec2 p) {
    if (rules_.touchEndDrops) roomHeld.letGo();
    book_.ended(p);
}

void TaskRoom::routeEnded(Vec2 p) {
    const TouchRoute& route = *route_;
    const Task* soundTask = task(route.soundTask);
    // The sound is stopped before the touch is handed on, whether or not a task takes it.
    // WhileOpen needs soundTask to name a task of the room whose popup is open.
    if (route.stop == SoundAtEnd::Always ||
        (route.stop == SoundAtEnd::WhileOpen && soundTask != nullptr && soundTask->isOpen()))
        resetSnd();
    if (route.rest == RouteRest::RoomRulesFirst && roomHeld.isDragging()) return roomRulesEnded(p);
    Task* t = nullptr;
    if (!route.ended.empty()) {
        t = routed(route.ended);
    } else {
        t = openTask();
        // Unlike in routeMoved(), an open task with empty hands gives the touch up, so under
        // RoomRules the book still gets the end.
        if (t != nullptr && !t->held.isDragging()) t = nullptr;
    }
    if (t != nullptr) {
        // The hold has to be tested before letGo(), which ends it.
        if (route.stop == SoundAtEnd::WhenHolding && t->held.isDragging()) resetSnd();
        if (rules_.touchEndDrops) t->held.letGo();
        t->ended(p);
    } else if (route.rest == RouteRest::RoomRules) {
        roomRulesEnded(p);
    }
}

// Refused while any popup is still opening, open or closing, and for a task
// that has ended: a popup that is shrinking may not have run its completion
// yet, and opening it again would run its steps a second time or strand the
// room behind a popup with nothing left to do.
void TaskRoom::roomTap(Vec2 p) {
    // With no lock, either by the rule or for want of a background, input is neither tested here
    // nor held below.
    engine::Node* lock = tapRule_.locks ? background : nullptr;
    if ((tapRule_.needsAllShut && !allPopupsShut()) || (lock != nullptr && isInputHeld(lock)))
        return;
    std::vector<Task*> order;
    // Numbers without a task are dropped. A list that names only some tasks leaves the others
    // unopenable by a tap: with {3, 1} in a room of three, task 2 is not tested. If nothing is
    // left, the tasks' own order is used.
    for (int number : tapOrder_)
        if (Task* t = task(number)) order.push_back(t);
    for (Task* t : order.empty() ? tasks_ : order) {
        // A task that refuses does not use up the tap; the next one whose objects lie under the
        // same point may still take it.
        if (!t->roomHit(p) || (tapRule_.needsAvailable && !t->isAvailable()) || t->hasEnded())
            continue;
        // The step and the held piece are reset before `tapped` and open() run, so both find the
        // task at its start.
        t->step = 0;
        t->held.clear();
        tapSound();
        if (tapRule_.marks) marked_ = t->number();
        if (tapRule_.tapped) tapRule_.tapped(*t);
        if (lock != nullptr) holdInput(lock, rules_.lockSeconds);
        t->open();
        return;
    }
}

void TaskRoom::checkViewCmplt(int task) {
    if (counter_.finish(task)) levelComplete();
}

void TaskRoom::levelComplete() {
    // Without a panel the calls are dropped for good, since finish() returns true only once.
    if (panel == nullptr) return;
    panel->Setting_btn_effect_Open();
    panel->level_btn_effect();
}

}  // namespace levelkit
