#include "levels/cleaning/garden_cleaning/GateTask.h"

#include "engine/Sprite.h"
#include "levels/kit/Level.h"

namespace garden_cleaning {
namespace {

using engine::Vec2;

// Every tool is first made of the brush's picture.
struct GateTool {
    levelkit::ToolRow row;
    levelkit::WorkSoundRow sound;
    int floor;              // the dust's opacity at the end of its step
    const char* nextVoice;  // once the next tool has arrived
};
const GateTool kGateTools[GateTask::kTools] = {
    {{"GC_LeavesPop_Tool2.png", nullptr, {923, 406}, 1.f},
     {"GREEN BRUSH.mp3", 3.32f},
     170,
     "Drag and rub dryer to the gate.mp3"},
    {{"GC_LeavesPop_Tool2.png", "GC_GatePopup_Tool3.png", {900, 441}, 0.6f},
     {"dryer.mp3", 3.f},
     85,
     "Wipe gate with Cloth.mp3"},
    {{"GC_LeavesPop_Tool2.png", "FRCFramePop_Tool2.png", {934, 414}, 0.6f},
     {"DUSTER.mp3", 2.f},
     0,
     nullptr},
};
constexpr float kToolsWaiting = 500.f;
constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.5f).burst(0.3f);

}  // namespace

bool GateTask::build() {
    setOpening({"let's clean dust of the gate.mp3", 2.f, "Drag and rub Brush to the gate.mp3"});
    setDonePicture("GC_Gate2.png");
    add("GC_GatePopup_BG.png", {512, 384});
    add("GC_GatePopup_Gate.png", {518, 211});
    dust = add("GC_GatePopup_Dirt.png", {518, 211});
    dust->setOpacity(255);
    for (int n = 1; n <= kTools; ++n) {
        const GateTool& t = kGateTools[n - 1];
        Sprite* tool = tools.add(*this, n, t.row, kToolsWaiting);
        if (tool == nullptr) return false;
        // Each tool takes the dust down by 1 a move to its floor, and only
        // the tool of the current step is taken.
        rubs[n - 1].reset({dust}, levelkit::Rub{1, true, t.floor, t.floor});
        drag(n - 1, {tool}).moving([this, n, tool](int) {
            level().playWorkSound(kGateTools[n - 1].sound);
            if (rubs[n - 1].rub(tool->getBoundingBox())) rubbed(n);
        });
    }
    return true;
}

void GateTask::showOpeningHint() {
    handHint(0.5f, tools.tool(1), dust);
}

void GateTask::rubbed(int n) {
    held.release();
    step += 1;
    if (n < kTools) {
        tools.retireHeld(held, n);
        level().resetSnd();
        const char* voice = kGateTools[n - 1].nextVoice;
        tools.bringIn(n + 1, [this, n, voice] {
            handHint(0.5f, tools.tool(n + 1), dust);
            levelkit::playOnce(voice);
        });
        return;
    }
    level().resetSndLater(0.f);
    tools.retireHeld(held, n);
    level().resetSnd();
    end(kEnd);
}

}  // namespace garden_cleaning
