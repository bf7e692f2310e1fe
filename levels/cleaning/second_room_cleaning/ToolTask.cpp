/*
 * Gives each tool of a popup its place on the line and its drag rule, and brings back the hand
 * hint after an early release.
 */
#include "levels/cleaning/second_room_cleaning/ToolTask.h"

#include "levels/kit/Level.h"

namespace second_room_cleaning {
namespace {

constexpr float kWaiting = 500.f;  // beyond the right edge, layer units

}  // namespace

engine::Sprite* ToolTask::addTool(int n, const levelkit::ToolRow& row) {
    Sprite* t = tools.add(*this, n, row, kWaiting);
    if (t == nullptr) return nullptr;

    // Steps count from 0 and tools from 1, so tool 1 belongs to step 0.
    levelkit::StepRule& rule = drag(n - 1, {t});
    if (protocol_.pickNeedsIdle) rule.idle();
    if (!protocol_.hidesHandHint) rule.keepHint();
    rule.moving([this, n](int) { toolMoved(n); }).missed([this, n](int) {
        level().resetSnd();
        toolReleased(n);
    });
    return t;
}

// Until a popup sets a protocol the target is null, and no hint appears.
void ToolTask::toolReleased(int n) {
    if (protocol_.hintDelay >= 0.f && protocol_.hintTarget != nullptr &&
        (protocol_.hintTool == 0 || n == protocol_.hintTool))
        handHint(protocol_.hintDelay, atRest(n), protocol_.hintTarget);
}

}  // namespace second_room_cleaning
