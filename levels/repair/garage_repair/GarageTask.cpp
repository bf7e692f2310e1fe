#include "levels/repair/garage_repair/GarageTask.h"

#include <utility>

#include "levels/kit/TaskRoom.h"

namespace garage_repair {

// The kit's end() runs the completion after the shrink; the garage needs it
// before, so the completion step runs as the shrink begins. The kit's own
// completion after the shrink then finds the task counted already and the
// arrow hidden, and changes nothing.
void GarageTask::finish(const levelkit::TaskEnd& row) {
    end(row, [this] { completionStep(); });
}

levelkit::StepRule& GarageTask::movesOnly(int onStep, std::function<void(Vec2)> action) {
    return drag(onStep, {})
        .placedByMove()
        .stays()
        .movingAt([action = std::move(action)](int, Vec2 p) { action(p); });
}

void GarageTask::completionStep() {
    showRepaired();
    step = 0;
    if (arrow() != nullptr) arrow()->setVisible(false);
    room().checkViewCmplt(number());
}

}  // namespace garage_repair
