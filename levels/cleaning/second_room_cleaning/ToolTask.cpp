#include "levels/cleaning/second_room_cleaning/ToolTask.h"

#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "levels/Act.h"
#include "levels/kit/Level.h"
#include "services/Hint.h"

namespace second_room_cleaning {
namespace {

using engine::Vec2;

constexpr float kWaiting = 500.f;     // beyond the right edge, layer units
constexpr Vec2 kHintOffset{50, -50};  // layer units
constexpr Vec2 kPuffSpot{170, 320};   // in the spray's own space
constexpr const char* kSpray = "Layer_tool_4_1.png";
constexpr const char* kSprayPuffing = "Layer_tool_4_2.png";

const levelkit::PopupClosing closing(float wait) {
    return {levelkit::Completion::AfterClose, wait, 0.5f, levelkit::Ease::BackIn};
}

}  // namespace

engine::Sprite* ToolTask::addTool(int n, const ToolRow& row) {
    Sprite* t = add(row.picture, row.rest);
    if (row.shows != nullptr) t->setTexture(row.shows);
    t->setScale(row.scale * level().board().sx, row.scale * level().board().sy);
    rests_[n] = pt(row.rest);
    if (n > 1) t->setPosition(rests_[n] + Vec2(kWaiting, 0));
    tools_[n] = t;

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
    hint().OneWayHint(delay, rests_[n] + kHintOffset, target->getPosition() + kHintOffset);
}

void ToolTask::toolArrives(int n, std::function<void()> then) {
    if (then)
        tools_[n]->runAction(act::seq(act::moveTo(0.5f, rests_[n]), act::call(std::move(then))));
    else
        tools_[n]->runAction(act::moveTo(0.5f, rests_[n]));
}

void ToolTask::toolLeaves(int n, std::function<void()> then) {
    held.release();
    if (then)
        tools_[n]->runAction(act::seq(act::moveTo(0.3f, held.start()),
                                      act::place(levelkit::kParkPosition),
                                      act::call(std::move(then))));
    else
        tools_[n]->runAction(
            act::seq(act::moveTo(0.3f, held.start()), act::place(levelkit::kParkPosition)));
}

void ToolTask::workSound(const char* file, float seconds) {
    level().workSound.start(&level(), &levelkit::Level::resetSnd, file, true, seconds);
}

void ToolTask::sprayPuffs(int n, std::function<void()> then) {
    Sprite* spray = tools_[n];
    const float scale = 2.f * level().board().mean();
    const auto puff = [spray, scale] {
        spray->setTexture(kSprayPuffing);
        levelkit::playOnce("SPRAY.mp3");
        if (engine::ParticleSystem* water = engine::ParticleSystem::create("WaterSpary.plist")) {
            water->setScale(scale);
            water->setPosition(kPuffSpot);
            water->setDuration(0.3f);
            water->setAutoRemoveOnFinish(true);
            spray->addChild(water, 1);
        }
    };
    const auto rest = [spray] { spray->setTexture(kSpray); };
    spray->runAction(act::seq(act::call(puff), act::wait(0.5f), act::call(rest), act::wait(0.5f),
                              act::call(puff), act::wait(0.5f), act::call(rest), act::wait(0.5f),
                              act::call(std::move(then))));
}

void ToolTask::finishTask(float closeDelay, float burstAfter, float resetSndAfter) {
    end({closing(closeDelay), burstAfter, resetSndAfter});
}

}  // namespace second_room_cleaning
