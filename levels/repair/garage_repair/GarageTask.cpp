#include "levels/repair/garage_repair/GarageTask.h"

#include "levels/kit/TaskRoom.h"

namespace garage_repair {

namespace {
constexpr float kShrink = 0.5f;
}

// The kit's end() runs the completion after the shrink; the garage needs it
// before, so the completion step runs as the shrink begins. The kit's own
// completion after the shrink then finds the task counted already and the
// arrow hidden, and changes nothing.
void GarageTask::finish(const Finish& row) {
    const levelkit::TaskEnd end{
        {levelkit::Completion::AfterClose, row.completionAfter, kShrink, levelkit::Ease::BackIn},
        row.burstAfter,
        row.resetSndAfter};
    Task::end(end, [this] { completionStep(); });
}

void GarageTask::completionStep() {
    showRepaired();
    step = 0;
    if (arrow() != nullptr) arrow()->setVisible(false);
    room().checkViewCmplt(number());
}

}  // namespace garage_repair
