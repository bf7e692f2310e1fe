/*
 * Runs the fountain popup in two steps: water is sprayed on each dirt patch, then a sponge rubs
 * patches and water away together. The spray's moves look for a dry patch and call spray(), which
 * lets go of the tool, plays the puffs and either hands the tool back or, after the last patch,
 * swaps it for the sponge. The sponge's moves go to `sponging`, which lowers the opacities and
 * reports when all patches are done. A patch's water opacity doubles as the record of whether it
 * was sprayed.
 */
#include "levels/cleaning/garden_cleaning/FountainTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Picking.h"

namespace garden_cleaning {
namespace {

using engine::Vec2;

// The sponge is first made of the spray's picture.
enum Tool { kSpray = 1, kSponge };
const levelkit::ToolRow kTools[] = {
    {"Layer_tool_4_2.png", nullptr, {900, 135}, 0.6f},
    {"Layer_tool_4_2.png", "SRC_SpongeTool.png", {908, 87}, 0.8f},
};
constexpr float kToolsWaiting = 500.f;
constexpr engine::Rect kTapArea{805, 288, 113, 153};
constexpr Vec2 kDirtSpots[FountainTask::kPatches] = {{540, 553}, {538, 387}, {579, 315},
                                                     {659, 322}, {677, 382}, {575, 224}};
constexpr Vec2 kWaterSpots[FountainTask::kPatches] = {{552, 553}, {485, 412}, {582, 309},
                                                      {667, 314}, {688, 374}, {588, 214}};
constexpr Vec2 kSprayAt{80, -100};  // from the patch, layer units
// The sponge takes a patch and its water down by 5 to 0, one patch a move.
constexpr levelkit::Rub kSponging{5, true, 0, 0, levelkit::Rub::Take::First, true};
constexpr levelkit::WorkSoundRow kSpongeSound{"DUSTER.mp3", 2.f};
constexpr auto kEnd = levelkit::TaskEnd::afterClose(2.5f).burst(0.3f).stopSound(0.3f);

}  // namespace

bool FountainTask::build() {
    setOpening({"Fountain looks so dirty! Let's clean it.mp3", 2.f, "Drag Water Spray.mp3"});
    setTapArea(kTapArea);
    setDonePicture("GC_Fountain2.png");
    add("GC_FountainPopupBG.png", {512, 384});
    std::vector<Sprite*> patches;
    for (int i = 1; i <= kPatches; ++i) {
        dirt[i] = add(engine::format("GC_FountainPopup_Dirt%d.png", i), kDirtSpots[i - 1]);
        dirt[i]->setOpacity(255);
        water[i] = add("GC_FountainPopup_Drops.png", kWaterSpots[i - 1]);
        water[i]->setOpacity(0);
        patches.push_back(dirt[i]);
    }
    for (int n = kSpray; n <= kSponge; ++n)
        if (tools.add(*this, n, kTools[n - 1], kToolsWaiting) == nullptr) return false;

    // The spray is taken only while it rests: picked during its puffs it
    // would spray a second patch in the same cycle.
    drag(0, {tools.tool(kSpray)}).idle().moving([this](int) {
        // Water at opacity 0 marks a dry patch. Returning on the first match keeps a move to one
        // patch, the lowest-numbered if several are touched.
        for (int i = 1; i <= kPatches; ++i)
            if (water[i]->getOpacity() == 0 && levelkit::boxesMeet(dirt[i], tools.tool(kSpray)))
                return spray(i);
    });
    // From 255 in steps of 5, a patch takes 51 reductions to reach 0. Its water follows by the
    // same step, negated so that it goes down as well.
    sponging.reset(patches, kSponging);
    for (int i = 1; i <= kPatches; ++i) sponging.addFollower(i, water[i], -kSponging.step);
    sponging.onDone = [this](int i) {
        level().resetSnd();
        water[i]->setOpacity(0);
    };
    drag(1, {tools.tool(kSponge)}).moving([this](int) {
        level().playWorkSound(kSpongeSound);
        if (!sponging.rub(tools.tool(kSponge)->getBoundingBox())) return;
        tools.retireHeld(held, kSponge);
        end(kEnd);
    });
    return true;
}

void FountainTask::showOpeningHint() {
    handHint(0.5f, tools.tool(kSpray), dirt[1]);
}

void FountainTask::spray(int i) {
    held.release();
    ++sprayCount;
    // Leaving 0 at once keeps this patch from being chosen again, even before the fade has changed
    // anything.
    water[i]->setOpacity(1);
    water[i]->runAction(act::fadeIn(1.f));
    Sprite* spray = tools.tool(kSpray);
    spray->setPosition(dirt[i]->getPosition() + kSprayAt);
    levelkit::sprayPuffs(spray, 2.f * level().board().mean(), [this, spray] {
        // Each patch is sprayed once, so the count equals kPatches only after the sixth; until
        // then the same spray goes on to the next patch.
        if (sprayCount != kPatches) {
            // Still held: it follows the next touch wherever it begins.
            held.takeUpAgain(spray, 1, held.rule());
            return;
        }
        sprayCount = kPatches + 1;
        levelkit::playOnce("Drag and rub the brush.mp3");
        tools.retireHeld(held, kSpray, [this] {
            // The sponge's rule answers only from here on, once the spray is retired.
            step = 1;
            level().resetSndLater(0.1f);
            tools.bringIn(kSponge);
            handHint(0.5f, levelkit::HandPoint::onPiece(tools.rest(kSponge)), dirt[1]);
        });
    });
}

}  // namespace garden_cleaning
