/*
 * Runs the footpath popup as two drag steps over one tool line. build lays out the sprites and
 * binds the hose to step 0 and the dryer to step 1. Hose moves fade the water in and the dirt out
 * until hoseMoved raises step, retires the hose and brings in the dryer; dryerMoved then shrinks
 * the puddles and ends the popup after the third. Progress lives in the sprites' own opacity and
 * scale plus puddlesDried, so a tool that is let go and picked up again carries on where it
 * stopped.
 */
#include "levels/cleaning/garden_cleaning/PathTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"

namespace garden_cleaning {
namespace {

using engine::Vec2;

enum Tool { kHose = 1, kDryer };
const levelkit::ToolRow kTools[] = {
    {"GC_FlowerPop_Tool1.png", nullptr, {861, 424}, 1.f},
    {"GC_FlowerPop_Tool2.png", nullptr, {910, 343}, 1.f},
};
constexpr float kToolsWaiting = 500.f;
constexpr Vec2 kPuddleSpots[] = {{514, 586}, {470, 427}, {574, 205}};
constexpr Vec2 kWaterSpots[] = {{553, 326}, {544, 327}};
constexpr Vec2 kHoseWaterSpot{-95, 226};  // in the hose's own space
constexpr Vec2 kArrowSpots[] = {{908, 202}, {908, 491}};
constexpr float kArrowSlide = 100.f;  // down for arrow 1, up for arrow 2
constexpr float kArrowScale = 0.6f;
// The band the hose slides in (design units) and where it is put back.
constexpr float kHoseLow = 165.f, kHoseHigh = 530.f, kHoseTop = 510.f;
constexpr float kHoseAboveFinger = 100.f;
constexpr Vec2 kDryerFromFinger{-60, 20};  // layer units
constexpr float kPuddleShrink = 0.1f;
constexpr levelkit::WorkSoundRow kHoseSound{"WATER CLEANING.mp3", 1.f};
constexpr levelkit::WorkSoundRow kDryerSound{"dryer.mp3", 3.61f};
constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.5f).burst(0.3f).stopSound(0.3f);

}  // namespace

bool PathTask::build() {
    setOpening(
        {"clean the dirt of footpath with water.mp3", 2.3f, "Spread Water on Foot Path.mp3"});
    setDonePicture("GC_PathFlower2.png");
    add("GC_FlowerPopBG.png", {512, 384});
    dirt = add("GC_FlowerPopDirt.png", {525, 328});
    dirt->setOpacity(255);
    // Slots are indexed from 1 and the spot tables from 0, hence the i - 1.
    for (int i = 1; i <= 3; ++i)
        puddles[i] = add("GC_FlowerPopWaterDrop1.png", kPuddleSpots[i - 1]);
    puddles[2]->setTexture("GC_FlowerPopWaterDrop2.png");
    for (int i = 1; i <= 2; ++i) {
        water[i] = add(engine::format("GC_FlowerPopWater%d.png", i), kWaterSpots[i - 1]);
        water[i]->setOpacity(0);
    }
    add("GC_FlowerPopFlower.png", {524, 365});
    for (int n = kHose; n <= kDryer; ++n)
        if (tools.add(*this, n, kTools[n - 1], kToolsWaiting) == nullptr) return false;
    hoseWater = Sprite::create("GC_PipeWater1.png");
    hoseWater->setPosition(kHoseWaterSpot);
    hoseWater->setVisible(false);
    // As a child of the hose the water travels with it, so hoseMoved only has to show it.
    tools.tool(kHose)->addChild(hoseWater);
    hoseWater->runAction(
        act::forever(act::frames({"GC_PipeWater1.png", "GC_PipeWater2.png"}, 0.2f, 1)));
    const float sx = level().board().sx, sy = level().board().sy;
    for (int i = 1; i <= 2; ++i) {
        arrows[i] = add("hintArrow.png", kArrowSpots[i - 1]);
        arrows[i]->setScale(kArrowScale * sx, kArrowScale * sy);
        const Vec2 from = pt(kArrowSpots[i - 1]);
        const Vec2 to = from + Vec2(0, i == 1 ? -kArrowSlide : kArrowSlide);
        // place puts the arrow back at its start before each slide; without it the second round
        // would begin at the end point and stand still.
        arrows[i]->runAction(act::forever(act::place(from), act::moveTo(1.f, to)));
    }
    arrows[2]->setFlippedY(true);

    // The hose slides along the edge by itself; the dryer follows the
    // finger, a little to its left. The hose stays where it is let go.
    drag(0, {tools.tool(kHose)})
        .placedByMove()
        .stays()
        .picked([this](int) { hideArrows(); })
        .movingAt([this](int, Vec2 p) { hoseMoved(p); });
    drag(1, {tools.tool(kDryer)})
        .offset(kDryerFromFinger)
        .picked([this](int) { hideArrows(); })
        .moving([this](int) { dryerMoved(); });
    return true;
}

// After the first pick the two arrows are gone for good.
void PathTask::hideArrows() {
    for (Sprite* arrow : arrows) {
        arrow->stopAllActions();
        arrow->setVisible(false);
    }
}

// The band is tested against where the hose stands now, not where the finger would put it, so one
// move can carry it outside and the next brings it back. With sy 1 and the finger at 450 the hose
// goes to 550; the following move finds 550 above 530 and sets 510, which lies inside the band, so
// the move after that follows the finger again.
void PathTask::hoseMoved(Vec2 p) {
    level().playWorkSound(kHoseSound);
    Sprite* hose = tools.tool(kHose);
    const float sy = level().board().sy;
    const float y = hose->getPositionY();
    if (y >= kHoseLow * sy && y <= kHoseHigh * sy)
        hose->setPositionY(p.y + kHoseAboveFinger);
    else if (y > kHoseHigh * sy)
        hose->setPositionY(kHoseTop * sy);
    else
        hose->setPositionY(kHoseLow * sy);
    if (!hoseWater->isVisible()) hoseWater->setVisible(true);
    // Both sheets start at 0 and rise together, so sheet 1 speaks for both: 255 moves fill them
    // and take the dirt from 255 to 0, and move 256 falls through to the finish.
    if (water[1]->getOpacity() != 255) {
        for (Sprite* sheet : water) sheet->setOpacity(sheet->getOpacity() + 1);
        dirt->setOpacity(dirt->getOpacity() - 1);
        return;
    }
    level().resetSnd();
    held.release();
    dirt->setOpacity(0);
    for (Sprite* sheet : water) {
        sheet->setOpacity(255);
        sheet->runAction(
            act::seq(act::wait(0.5f), act::moveTo(3.f, {sheet->getPositionX(), -500.f})));
    }
    step = 1;
    tools.retireHeld(held, kHose);
    tools.bringIn(kDryer, [this] {
        handHint(0.5f, tools.tool(kDryer), puddles[2]);
        levelkit::playOnce("Move Dryer on foot path.mp3");
    });
}

void PathTask::dryerMoved() {
    level().playWorkSound(kDryerSound);
    const engine::Rect dryer = tools.tool(kDryer)->getBoundingBox();
    for (Sprite* puddle : puddles) {
        // A scale of exactly 0 marks a puddle that is already counted; skipping it keeps it from
        // being counted twice.
        if (puddle->getScaleX() == 0.f || !puddle->getBoundingBox().intersectsRect(dryer)) continue;
        // Single-precision steps: from 1 the tenth leaves it just below 0.
        const float scale = puddle->getScaleX();
        if (scale > 0.f) {
            puddle->setScale(scale - kPuddleShrink);
        } else {
            // The eleventh touching move on a puddle lands here: it counts the puddle and replaces
            // the tiny negative scale with the exact 0 that the test above looks for.
            ++puddlesDried;
            puddle->setScale(0.f);
        }
        // One move works on one puddle only, the lowest-numbered one under the dryer.
        break;
    }
    if (puddlesDried != 3) return;
    level().resetSnd();
    // Pushing the count past 3 makes a further call return at the test above, so the ending runs
    // once.
    puddlesDried = 4;
    tools.retireHeld(held, kDryer);
    end(kEnd);
}

}  // namespace garden_cleaning
