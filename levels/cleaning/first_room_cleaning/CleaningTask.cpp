#include "levels/cleaning/first_room_cleaning/CleaningTask.h"

#include <string>

#include "engine/Act.h"
#include "levels/kit/Level.h"

namespace first_room_cleaning {

engine::Sprite* CleaningTask::addTool(int n, const char* builtFrom, const ToolRow& row) {
    Sprite* t = add(builtFrom, row.rest);
    if (std::string(builtFrom) != row.picture) t->setTexture(row.picture);
    t->setScale(row.scale * level().board().sx, row.scale * level().board().sy);
    tools.add(n, t, pt(row.rest), kWaiting);
    return t;
}

engine::Sprite* CleaningTask::addRisingArrow(engine::Vec2 over) {
    Sprite* arrow = add("hintArrow.png", over);
    arrow->setScale(0.5f * level().board().sx, 0.5f * level().board().sy);
    const Vec2 at = arrow->getPosition();
    arrow->runAction(
        act::forever(act::moveTo(0.5f, at + Vec2(0, 50)), act::moveTo(0.5f, at + Vec2(0, 70))));
    return arrow;
}

void CleaningTask::workSound(const char* file, float seconds) {
    level().workSound.start(file, true, seconds);
}

void CleaningTask::fadeAway(Sprite* tool) {
    tool->runAction(act::seq(act::fadeOut(1.f), act::scaleTo(0.f, 0.f)));
}

void CleaningTask::finishTask(float wait, float burstAfter, float resetSndAfter) {
    held.release();
    end({{levelkit::Completion::BeforeShrink, wait, 0.5f, levelkit::Ease::BackIn},
         burstAfter,
         resetSndAfter});
}

}  // namespace first_room_cleaning
