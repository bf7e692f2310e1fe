/*
 * Turns the garden tasks' design-unit settings into calls on the shared level kit: hit tests,
 * hints, timed waits, sounds and the ending.
 */
#include "levels/repair/garden_repair/GardenTask.h"

#include "engine/Act.h"
#include "levels/kit/Level.h"
#include "levels/kit/TaskRoom.h"
#include "services/Hint.h"

namespace garden_repair {

namespace {
constexpr float kShrink = 0.5f;
}

bool GardenTask::roomHit(Vec2 p) const {
    if (!hasTapArea_) return Task::roomHit(p);
    const Board& board = level().board();
    // The corner is a point and goes through pt, while width and height are lengths and take only
    // the board factors.
    const engine::Rect area(pt(tapArea_.origin),
                            {tapArea_.size.width * board.sx, tapArea_.size.height * board.sy});
    return area.containsPoint(p);
}

void GardenTask::handHint(float delay, Vec2 from, Vec2 to) {
    hint().OneWayHint(delay, from + kHandOffset, to + kHandOffset);
}

void GardenTask::handHint(float delay, const engine::Node* from, const engine::Node* to) {
    handHint(delay, from->getPosition(), to->getPosition());
}

void GardenTask::lockInput(float seconds, std::function<void()> atEnd) {
    room().background->runAction(act::seq(act::wait(seconds), act::call(std::move(atEnd))));
}

void GardenTask::workSound(const std::string& file, float seconds) {
    levelkit::Level& lv = level();
    lv.workSound.start(file, false, seconds);
}

void GardenTask::finish(const Finish& row) {
    // With burstAfter 3 and popupWaits 4, the burst comes at 3 s, the shrink starts at 4 s and the
    // popup is gone at 4.5 s.
    end({{levelkit::Completion::BeforeShrink, row.popupWaits, kShrink, levelkit::Ease::BackIn},
         row.burstAfter,
         -1.f});
}

}  // namespace garden_repair
