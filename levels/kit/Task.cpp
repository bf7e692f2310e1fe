/*
 * Binds a popup to its room and carries it from opening to completion. attach stores the room
 * before build runs, touches go to the rule book until end() sets ended_, and end() leads through
 * closePopup to complete(), which reports to the room. The methods that forward to the room
 * dereference room_, so attach has to come first.
 */
#include "levels/kit/Task.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/TaskRoom.h"
#include "services/Hint.h"
#include "services/Particle.h"

namespace levelkit {

bool Task::attach(TaskRoom& room, int number) {
    room_ = &room;
    number_ = number;
    book_.setLevel(room);
    return build();
}

Level& Task::level() const {
    return *room_;
}

Hint& Task::hint() const {
    return *room_->hint;
}

Task::Vec2 Task::pt(Vec2 design) const {
    return room_->pt(design);
}

engine::Sprite* Task::add(const std::string& picture, Vec2 design, int z) {
    return room_->addSprite(this, picture, design, z);
}

engine::Sprite* Task::addArrow(const TaskArrowSpot& spot) {
    arrow_ = addTaskArrow(room_, spot, room_->board());
    return arrow_;
}

bool Task::isOpen() const {
    return isPopupOpen(this, opening_.openScale);
}

bool Task::isShut() const {
    return isPopupShut(this);
}

bool Task::isMarked() const {
    // Number 0 stands for no task, so it never matches, even when the room's marked task is 0.
    return room_ != nullptr && number_ != 0 && room_->markedTask() == number_;
}

bool Task::roomHit(Vec2 p) const {
    if (tapArea_) {
        const Board& board = room_->board();
        // The origin goes through pt(), but the size is only multiplied by the board factors: a
        // width of 200 at sx 0.5 covers 100.
        const engine::Rect area(pt(tapArea_->origin), {tapArea_->size.width * board.sx,
                                                       tapArea_->size.height * board.sy});
        return area.containsPoint(p);
    }
    for (const Sprite* object : roomObjects_)
        if (object != nullptr && object->getBoundingBox().containsPoint(p)) return true;
    return false;
}

bool Task::isAvailable() const {
    return arrow_ == nullptr || arrow_->isVisible();
}

void Task::open() {
    openPopup(this, opening_);
    showOpeningHint();
}

StepRule& Task::tap(int onStep, std::vector<engine::Node*> pieces) {
    return book_.tap(onStep, std::move(pieces));
}

StepRule& Task::drag(int onStep, std::vector<engine::Node*> pieces) {
    return book_.drag(onStep, std::move(pieces));
}

void Task::began(Vec2 p) {
    if (!ended_) book_.began(p);
}

void Task::moved(Vec2 p) {
    if (!ended_) book_.moved(p);
}

void Task::ended(Vec2 p) {
    if (!ended_) book_.ended(p);
}

void Task::end(const TaskEnd& row, std::function<void()> beforeShrink) {
    if (ended_) return;
    // Set before the rest so that a second end() returns at once and touches are dropped even
    // while the popup still waits to close.
    ended_ = true;
    // With closeAfter the ticks run on through the wait and stop just before the popup closes.
    if (!row.closeAfter) stopTicks();
    held.release();
    if (row.soundStopAfter) room_->resetSndLater(*row.soundStopAfter);
    if (row.burstAfter && room_->particle != nullptr)
        room_->particle->showParticle(room_->burstSpot(), false, *row.burstAfter);
    if (!row.closeAfter) {
        closePopup(
            this, row.closing, [this] { complete(); }, std::move(beforeShrink));
        return;
    }
    // Copied because the closure runs after the wait, when the caller's row may be gone.
    const PopupClosing closing = row.closing;
    runAction(act::seq(act::wait(*row.closeAfter),
                       act::call([this, closing, beforeShrink = std::move(beforeShrink)] {
                           stopTicks();
                           closePopup(
                               this, closing, [this] { complete(); }, beforeShrink);
                       })));
}

void Task::complete() {
    // ended_ stays true, so the rules of step 0 do not answer touches again.
    step = 0;
    if (hasDoneLook_) {
        if (donePicture_ != nullptr)
            roomObject()->setTexture(donePicture_);
        else
            roomObject()->setVisible(false);
    }
    // Runs after the done look, so an override has the last word on the room object's picture.
    completed();
    if (arrow_ != nullptr) arrow_->setVisible(false);
    room_->checkViewCmplt(number_);
}

void Task::handHint(float delay, HandPoint from, HandPoint to) const {
    room_->handHint(delay, from, to);
}

void Task::pressHint(float delay, HandPoint at) const {
    room_->pressHint(delay, at);
}

Task::Vec2 Task::offBoard(Vec2 design, float shift) const {
    return room_->offBoard(design, shift);
}

void Task::stopTicks() {
    for (auto& stop : stopTick_) stop();
    stopTick_.clear();
}

}  // namespace levelkit
