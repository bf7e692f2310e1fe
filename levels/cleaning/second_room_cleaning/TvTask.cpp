/*
 * Runs the TV popup as a fixed chain of three tools, each bringing in the next. build() stacks
 * dirt, web and water over the picture and sets up the rub groups; toolMoved() hands each move to
 * work() with a row table. brushed() swaps the brush for the spray, spray() wets the dirt and then
 * swaps in the cloth, and wiped() ends the task. The opacities of web, dirt and water hold the
 * progress, and step moves on at both swaps.
 */
#include "levels/cleaning/second_room_cleaning/TvTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"

namespace second_room_cleaning {
namespace {

using engine::Vec2;
using levelkit::Rub;

// Counts from 1, so tool n has its row at kTools[n - 1].
enum Tool { kBrush = 1, kSpray, kCloth };
const levelkit::ToolRow kTools[] = {
    {"FRCFramePop_Tool1.png", nullptr, {883, 169}, 0.6f},
    {"FRCFramePop_Tool2.png", "Layer_tool_4_1.png", {835, 239}, 1.f},
    {"FRCFramePop_Tool3.png", "FRCFramePop_Tool2.png", {917, 173}, 0.6f},
};
constexpr Vec2 kSprayAt{80, -100};  // from the water, layer units
// The web goes from 255 to 5 by 1 a move, then is cleared; the dirt and the
// water fall together by 5 to 0.
constexpr Rub kBrushing{1, true, 5, 0};
constexpr Rub kWiping{5, true, 0, 0};

constexpr levelkit::WorkSoundRow kBrushSound{"Sponge Rub.mp3", 1.f, true};
constexpr levelkit::WorkSoundRow kClothSound{"HAND_CLEANING.mp3", 3.81f, true};
constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.5f).burst(0.3f).stopSound(0.3f);

}  // namespace

bool TvTask::build() {
    setOpening({"Let's clean the web from televison.mp3", 2.f, "Drag and rub the brush.mp3"});
    setDonePicture("SRRepair_TV2.png");
    add("SRC_TVBG.png", {512, 384});
    dirt = add("SRC_TVDirt.png", {436, 450});
    dirt->setOpacity(255);
    web = add("SRC_TVWeb.png", {395, 452});
    web->setOpacity(255);
    water = add("SRCPot_Water.png", {403, 441});
    water->setOpacity(0);
    setProtocol({true, true, 0.5f, dirt});
    for (int n = kBrush; n <= kCloth; ++n)
        if (addTool(n, kTools[n - 1]) == nullptr) return false;
    brushing.reset({web}, kBrushing);
    wiping.reset({dirt}, kWiping);
    // Follower 1 goes with the first sprite given to reset(). From 255, steps of 5 take the dirt
    // to 0 in 51 moves.
    wiping.addFollower(1, water, -kWiping.step);
    return true;
}

void TvTask::showOpeningHint() {
    handHint(0.5f, atRest(kBrush), dirt);
}

void TvTask::toolMoved(int n) {
    // One row a tool, in line order.
    static constexpr ToolWork<TvTask> kWork[] = {
        {&kBrushSound, &TvTask::brushing, &TvTask::brushed},
        {nullptr, nullptr, &TvTask::spray},
        {&kClothSound, &TvTask::wiping, &TvTask::wiped},
    };
    work(kWork, n);
}

// The web is gone: the spray comes in.
void TvTask::brushed(const engine::Rect&) {
    held.release();
    level().resetSnd();
    step += 1;
    tools.retireHeld(held, kBrush);
    tools.bringIn(kSpray, [] { levelkit::playOnce("Clean Tv Screen with water Spray.mp3"); });
    handHint(kNextHintDelay, atRest(kSpray), dirt);
}

void TvTask::wiped(const engine::Rect&) {
    level().resetSnd();
    water->setOpacity(0);
    tools.retireHeld(held, kCloth);
    end(kEnd);
}

// The spray held over the dirt, while no water is on it, sprays it.
void TvTask::spray(const engine::Rect& box) {
    if (!box.intersectsRect(dirt->getBoundingBox()) || water->getOpacity() != 0) return;
    held.release();
    // Any opacity but 0 fails the test above, so the faint 1 blocks a second spraying even before
    // the fade has drawn a frame.
    water->setOpacity(1);
    water->runAction(act::fadeIn(1.f));
    Sprite* spray = tools.tool(kSpray);
    spray->setPosition(water->getPosition() + kSprayAt);
    levelkit::sprayPuffs(spray, 2.f * level().board().mean(), [this] {
        // The cloth waits for two ends in turn, the puffs and then the spray's leaving, so the two
        // tools are not on offer together.
        tools.retireHeld(held, kSpray, [this] {
            levelkit::playOnce("Wipe Water Drops.mp3");
            step += 1;
            tools.bringIn(kCloth);
            handHint(kNextHintDelay, atRest(kCloth), dirt);
        });
    });
}

}  // namespace second_room_cleaning
