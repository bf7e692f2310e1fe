/*
 * Gives derived tasks shared helpers for their tools, hint hand, work sound and ending. addTool
 * registers a sprite in `tools` under a number, and retire later uses that number together with
 * the held piece's start point.
 */
#include "levels/cleaning/garden_cleaning/GardenTask.h"

#include "levels/kit/Level.h"
#include "services/Hint.h"

namespace garden_cleaning {
namespace {

constexpr engine::Vec2 kHintOffset{50, -50};  // layer units

}  // namespace

engine::Sprite* GardenTask::addTool(int n, const char* builtFrom, const ToolRow& row,
                                    float waiting) {
    Sprite* t = add(builtFrom, row.rest);
    // Comparing as std::string checks the text; comparing the two pointers could differ for equal
    // names.
    if (std::string(builtFrom) != row.picture) t->setTexture(row.picture);
    t->setScale(row.scale * level().board().sx, row.scale * level().board().sy);
    tools.add(n, t, pt(row.rest), waiting);
    return t;
}

void GardenTask::handHint(Vec2 from, Vec2 to, float delay) {
    hint().OneWayHint(delay, from + kHintOffset, to + kHintOffset);
}

void GardenTask::workSound(const char* file, float seconds) {
    level().workSound.start(file, false, seconds);
}

void GardenTask::retire(int n, std::function<void()> then, float delay) {
    // The start point is read after this release, so it has to outlast it.
    held.release();
    tools.retire(n, held.start(), std::move(then), delay);
}

void GardenTask::finishTask(float wait, float burstAfter, float resetSndAfter) {
    end({{levelkit::Completion::AfterClose, wait, 0.5f, levelkit::Ease::BackIn},
         burstAfter,
         resetSndAfter});
}

}  // namespace garden_cleaning
