#include "levels/repair/garage_repair/GarageTask.h"

#include "levels/kit/TaskRoom.h"

namespace garage_repair {

// The kit's end() runs the completion after the shrink; the garage needs it
// before, so the completion step runs as the shrink begins. The kit's own
// completion after the shrink then finds the task counted already and the
// arrow hidden, and changes nothing.
void GarageTask::finish(const levelkit::TaskEnd& row) {
    end(row, [this] { completionStep(); });
}

void GarageTask::completionStep() {
    showRepaired();
    step = 0;
    if (arrow() != nullptr) arrow()->setVisible(false);
    room().checkViewCmplt(number());
}

}  // namespace garage_repair
