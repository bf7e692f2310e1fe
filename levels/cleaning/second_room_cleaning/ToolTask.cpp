#include "levels/cleaning/second_room_cleaning/ToolTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "services/Hint.h"

namespace second_room_cleaning {
namespace {

using engine::Vec2;

constexpr float kWaiting = 500.f;     // beyond the right edge, layer units
constexpr Vec2 kHintOffset{50, -50};  // layer units

const levelkit::PopupClosing closing(float wait) {
    return {levelkit::Completion::AfterClose, wait, 0.5f, levelkit::Ease::BackIn};
}

}  // namespace

engine::Sprite* ToolTask::addTool(int n, const ToolRow& row) {
    Sprite* t = add(row.picture, row.rest);
    if (row.shows != nullptr) t->setTexture(row.shows);
    t->setScale(row.scale * level().board().sx, row.scale * level().board().sy);
    tools_.add(n, t, pt(row.rest), kWaiting);

    levelkit::StepRule& rule = drag(n - 1, {t});
    if (protocol_.pickNeedsIdle) rule.idle();
    if (!protocol_.hidesHandHint) rule.keepHint();
    rule.moving([this, n](int) { toolMoved(n); }).missed([this, n](int) {
        level().resetSnd();
        toolReleased(n);
    });
    return t;
}

void ToolTask::toolReleased(int n) {
    if (protocol_.hintDelay >= 0.f && protocol_.hintTarget != nullptr)
        handHint(n, protocol_.hintTarget, protocol_.hintDelay);
}

void ToolTask::handHint(int n, engine::Node* target, float delay) {
    hint().OneWayHint(delay, rest(n) + kHintOffset, target->getPosition() + kHintOffset);
}

void ToolTask::toolArrives(int n, std::function<void()> then) {
    tools_.bringIn(n, std::move(then));
}

void ToolTask::toolLeaves(int n, std::function<void()> then) {
    held.release();
    tools_.retire(n, held.start(), std::move(then));
}

void ToolTask::workSound(const char* file, float seconds) {
    level().workSound.start(file, true, seconds);
}

void ToolTask::sprayPuffs(int n, std::function<void()> then) {
    levelkit::sprayPuffs(tool(n), 2.f * level().board().mean(), std::move(then));
}

void ToolTask::finishTask(float closeDelay, float burstAfter, float resetSndAfter) {
    end({closing(closeDelay), burstAfter, resetSndAfter});
}

}  // namespace second_room_cleaning
