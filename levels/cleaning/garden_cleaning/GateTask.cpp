#include "levels/cleaning/garden_cleaning/GateTask.h"

#include "engine/Sprite.h"
#include "levels/kit/Level.h"

namespace garden_cleaning {
namespace {

using engine::Vec2;

struct GateTool {
    GardenTask::ToolRow row;
    const char* workSound;
    float soundSeconds;
    int floor;              // the dust's opacity at the end of its step
    const char* nextVoice;  // once the next tool has arrived
};
const GateTool kGateTools[GateTask::kTools] = {
    {{"GC_LeavesPop_Tool2.png", {923, 406}, 1.f},
     "GREEN BRUSH.mp3",
     3.32f,
     170,
     "Drag and rub dryer to the gate.mp3"},
    {{"GC_GatePopup_Tool3.png", {900, 441}, 0.6f},
     "dryer.mp3",
     3.f,
     85,
     "Wipe gate with Cloth.mp3"},
    {{"FRCFramePop_Tool2.png", {934, 414}, 0.6f}, "DUSTER.mp3", 2.f, 0, nullptr},
};
constexpr float kToolsWaiting = 500.f;

}  // namespace

bool GateTask::build() {
    setOpening({"let's clean dust of the gate.mp3", 2.f, "Drag and rub Brush to the gate.mp3"});
    add("GC_GatePopup_BG.png", {512, 384});
    add("GC_GatePopup_Gate.png", {518, 211});
    dust = add("GC_GatePopup_Dirt.png", {518, 211});
    dust->setOpacity(255);
    for (int n = 1; n <= kTools; ++n) {
        const GateTool& t = kGateTools[n - 1];
        addTool(n, "GC_LeavesPop_Tool2.png", t.row, kToolsWaiting);
        // Each tool takes the dust down by 1 a move to its floor, and only
        // the tool of the current step is taken.
        rubs[n - 1].reset({dust}, levelkit::Rub{1, true, t.floor, t.floor});
        drag(n - 1, {tool(n)}).moving([this, n](int) {
            workSound(kGateTools[n - 1].workSound, kGateTools[n - 1].soundSeconds);
            if (rubs[n - 1].rub(tool(n)->getBoundingBox())) rubbed(n);
        });
    }
    return true;
}

void GateTask::showOpeningHint() {
    handHint(tool(1)->getPosition(), dust->getPosition(), 0.5f);
}

void GateTask::completed() {
    roomObject()->setTexture("GC_Gate2.png");
}

void GateTask::rubbed(int n) {
    held.release();
    step += 1;
    if (n < kTools) {
        retire(n);
        level().resetSnd();
        const char* voice = kGateTools[n - 1].nextVoice;
        tools.bringIn(n + 1, [this, n, voice] {
            handHint(tool(n + 1)->getPosition(), dust->getPosition(), 0.5f);
            levelkit::playOnce(voice);
        });
        return;
    }
    level().resetSndLater(0.f);
    retire(n);
    level().resetSnd();
    finishTask(1.5f, 0.3f, -1.f);
}

}  // namespace garden_cleaning
