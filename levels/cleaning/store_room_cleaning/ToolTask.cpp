#include "levels/cleaning/store_room_cleaning/ToolTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/ParticleSystem.h"
#include "levels/kit/Level.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace store_room_cleaning {
namespace {

constexpr float kStepAfterBox = 1.f;
constexpr float kHintDelay = 0.2f;

}  // namespace

void ToolTask::firstStep() {
    if (!isInPlay()) return;
    addToolRule();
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

// The due tool is taken from its icon, when the box was handed out for
// this popup, no tool is held and the tool rests; it works where it is
// moved, and goes back to its icon when the finger lets go. (The room
// builds the box after its popups: the rule is written at the popup's
// opening, before the box is handed out for it.)
void ToolTask::addToolRule() {
    std::vector<engine::Node*> icons, tools;
    for (int t = 1; t <= ToolBox::kTools; ++t) {
        icons.push_back(box().slot(t));
        tools.push_back(box().tool(t));
    }
    drag(0, icons)
        .carries(tools)
        .when([this](int t) {
            return box().armedFor == number() && !box().held && t == currentTool() &&
                   levelkit::isIdle(tool(t));
        })
        .keepHint()
        .pickSound(levelkit::PickSound::Last)
        .pickedAt([this](int t, Vec2 p) {
            box().take(t, p);
            hint().HideHandHint();
            toolTaken(t);
        })
        .movingAt([this](int t, Vec2 p) { (this->*row(t).work)(p); })
        .stays()
        .missed([this](int t) {
            box().held = false;
            arrows().hideAll();
            box().putBack(t, 0.f, [this] { stepFunc(); });
        });
}

void ToolTask::letGoOfTool() {
    box().held = false;
    held.release();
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
