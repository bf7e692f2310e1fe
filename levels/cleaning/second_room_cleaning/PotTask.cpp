/*
 * Runs the pot popup through three tools, each handing over to the next. Moves go through work:
 * the spray's row calls spray directly, while the duster and sponge rub the same dust sprite and
 * call dusted or sponged once their group is done. The water's opacity is shared state: 0 lets the
 * spray work, and it then falls along with the dust.
 */
#include "levels/cleaning/second_room_cleaning/PotTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Picking.h"

namespace second_room_cleaning {
namespace {

using engine::Vec2;
using levelkit::Rub;

enum Tool { kSpray = 1, kDuster, kSponge };
const levelkit::ToolRow kTools[] = {
    {"SRC_SpongeTool.png", "Layer_tool_4_1.png", {871, 222}, 1.f},
    {"SRC_SpongeTool.png", "Layer_Tools_Box_2.png", {874, 211}, 1.f},
    {"SRC_SpongeTool.png", nullptr, {872, 201}, 1.f},
};
constexpr Vec2 kSprayAt{80, -100};  // from the dust, layer units

// The duster takes the dust down to 150, the sponge to 0; the water falls
// with the dust.
constexpr Rub kDusting{5, true, 150, 150};
constexpr Rub kSponging{5, true, 0, 0};

constexpr levelkit::WorkSoundRow kDusterSound{"DUSTER.mp3", 3.71f, true};
constexpr levelkit::WorkSoundRow kSpongeSound{"Sponge Rub.mp3", 1.f, true};
constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.5f).burst(0.3f).stopSound(0.f);

}  // namespace

bool PotTask::build() {
    setOpening({"Clean the dirt below pot.mp3", 1.5f, "Drag Water Spray.mp3"});
    setDonePicture("SRRepair_Pot2.png");
    add("SRCPot_BG.png", {512, 384});
    dust = add("SRCPot_Dust.png", {515, 244});
    dust->setOpacity(255);
    add("SRCPot_Pot.png", {505, 551});
    water = add("SRCPot_Water.png", {506, 253});
    water->setOpacity(0);
    setProtocol({true, true, 0.5f, dust});
    for (int n = kSpray; n <= kSponge; ++n)
        if (addTool(n, kTools[n - 1]) == nullptr) return false;

    dusting.reset({dust}, kDusting);
    // The follower's step is the negative of the rub's, so water and dust lose the same amount:
    // both go from 255 to 150 under the duster.
    dusting.addFollower(1, water, -kDusting.step);
    sponging.reset({dust}, kSponging);
    sponging.addFollower(1, water, -kSponging.step);
    return true;
}

void PotTask::showOpeningHint() {
    handHint(0.5f, atRest(kSpray), dust);
}

// The spray's row has neither sound nor group, so spray runs at every move and must decide for
// itself whether to act.
void PotTask::toolMoved(int n) {
    // One row a tool, in line order.
    static constexpr ToolWork<PotTask> kWork[] = {
        {nullptr, nullptr, &PotTask::spray},
        {&kDusterSound, &PotTask::dusting, &PotTask::dusted},
        {&kSpongeSound, &PotTask::sponging, &PotTask::sponged},
    };
    work(kWork, n);
}

// The duster has taken the dust down to half: the sponge comes in.
void PotTask::dusted(const engine::Rect&) {
    // Sets the water level with the dust's 150, wherever the rubbing left it, so that the two
    // reach 0 together under the sponge.
    water->setOpacity(150);
    held.release();
    level().resetSnd();
    step += 1;
    tools.retireHeld(held, kDuster);
    level().resetSndLater(0.f);
    tools.bringIn(kSponge, [] { levelkit::playOnce("Drag and rub the brush.mp3"); });
    handHint(kNextHintDelay, atRest(kSponge), dust);
}

void PotTask::sponged(const engine::Rect&) {
    water->setOpacity(0);
    tools.retireHeld(held, kSponge);
    end(kEnd);
}

// The spray held over the dust, while no water is on it, sprays it.
void PotTask::spray(const engine::Rect& box) {
    if (!box.intersectsRect(dust->getBoundingBox()) || water->getOpacity() != 0) return;
    held.release();
    // Opacity 1 closes the test above at once, before the fade has drawn a frame, so a further
    // move cannot start a second spraying.
    water->setOpacity(1);
    water->runAction(act::fadeIn(1.f));
    Sprite* spray = tools.tool(kSpray);
    spray->setPosition(dust->getPosition() + kSprayAt);
    levelkit::sprayPuffs(spray, 2.f * level().board().mean(), [this] {
        tools.retireHeld(held, kSpray, [this] {
            // The step rises only in this inner callback, so the duster is not due while the spray
            // is still puffing or on its way out.
            step += 1;
            levelkit::playOnce("Wipe Water Drops.mp3");
            tools.bringIn(kDuster);
            handHint(kNextHintDelay, atRest(kDuster), dust);
        });
    });
}

}  // namespace second_room_cleaning
