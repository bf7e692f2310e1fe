#include "levels/cleaning/store_room_cleaning/ToolTask.h"

#include "engine/Act.h"
#include "engine/ParticleSystem.h"
#include "levels/kit/Level.h"
#include "services/Hint.h"

namespace store_room_cleaning {
namespace {

constexpr float kStepAfterBox = 1.f;
constexpr float kHintDelay = 0.2f;

}  // namespace

void ToolTask::firstStep() {
    if (!isInPlay()) return;
    if (!box().isShown()) box().slide(true);
    box().currentTool = ToolBox::kSpray;
    box().armedFor = number();
    frame().background->runAction(
        act::seq(act::wait(kStepAfterBox), act::call([this] { stepFunc(); })));
}

void ToolTask::boxAfterLastTool() {
    const int now = frame().currentPopup;
    if (now == kLadder || now == kGeyser) return;
    if (box().isShown()) box().slide(false);
}

void ToolTask::began(Vec2 p) {
    const int t = box().pickAt(p, number());
    if (t == 0) return;
    box().take(t, p);
    hint().HideHandHint();
    toolTaken(t);
    level().tapSound();
}

// Per tool of the box, in its numbers: what the tool does where it is
// moved, and the tool due after its step. The tools come in the order
// spray, liquid, brush, wiper.
struct ToolTask::ToolRow {
    void (ToolTask::*work)(Vec2 p);
    int next;
};

const ToolTask::ToolRow& ToolTask::row(int t) {
    static const ToolRow kRows[ToolBox::kTools] = {
        {&ToolTask::brush, ToolBox::kWiper},
        {&ToolTask::wipe, ToolBox::kNone},
        {&ToolTask::squeeze, ToolBox::kBrush},
        {&ToolTask::spray, ToolBox::kLiquid},
    };
    return kRows[t - 1];
}

int ToolTask::toolAfter(int t) {
    return ToolBox::holds(t) ? row(t).next : ToolBox::kNone;
}

void ToolTask::moved(Vec2 p) {
    const int t = currentTool();
    if (!toolHeld() || !ToolBox::holds(t)) return;
    tool(t)->setPosition(p);
    (this->*row(t).work)(p);
}

void ToolTask::ended(Vec2) {
    const int t = currentTool();
    if (!toolHeld() || !ToolBox::holds(t)) return;
    box().held = false;
    arrows().hideAll();
    box().putBack(t, 0.f, [this] { stepFunc(); });
}

void ToolTask::pressOnDueIcon() {
    if (Sprite* icon = box().slot(currentTool())) pressHint(kHintDelay, icon->getPosition());
}

void ToolTask::sprayPuff(float seconds) {
    Sprite* spray = tool(ToolBox::kSpray);
    spray->setTexture("Layer_tool_4_2.png");
    spray->runAction(act::seq(act::wait(seconds),
                              act::call([spray] { spray->setTexture("Layer_tool_4_1.png"); })));
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create("WaterSpary.plist")) {
        burst->setScale(2.f * openScale());
        burst->setPosition({170, 320});
        burst->setDuration(0.3f);
        burst->setAutoRemoveOnFinish(true);
        spray->addChild(burst, 1);
    }
    levelkit::playOnce("SPRAY.mp3");
}

}  // namespace store_room_cleaning
