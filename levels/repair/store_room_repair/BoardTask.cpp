/*
 * Takes the child through three steps of mending a circuit board: knocking out cracked chips,
 * fitting new ones and soldering them. build() sets the touch rules for each step, and the
 * handlers move step on when a check over all the chips finds the stage complete. Progress is kept
 * in the sprites themselves: an arrow's scale tells whether its cracked chip is out, and opacity
 * tells how far a slot or a new chip has come. A change to those looks therefore also changes the
 * game's logic.
 */
#include "levels/repair/store_room_repair/BoardTask.h"

#include "engine/Act.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "levels/kit/InputLock.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"

namespace store_room_repair {
namespace {

using engine::Vec2;
using levelkit::kAvailable;
// A slot is 0 while empty, kWaiting once its chip sits in it and kSoldered
// once the tool has been over it; a new chip is kPlaced once in its slot.
constexpr int kWaiting = levelkit::kAvailable;
// Opacity serves as both look and state here, so a fade left running on a slot would overwrite its
// state.
constexpr int kSoldered = levelkit::kUsed;
constexpr int kPlaced = levelkit::kUsed;

constexpr Vec2 kCrackedSpots[] = {{354, 209}, {245, 291}};
constexpr Vec2 kBoxSpots[] = {{842, 102}, {843, 102}};
constexpr Vec2 kChipArrowSpots[] = {{352, 366}, {244, 403}};
constexpr float kChipArrowScale = 0.6f;
constexpr float kCrackedAwayX = -200.f;
constexpr Vec2 kSlotSpots[] = {{354, 209}, {245, 291}, {266, 385}};
constexpr Vec2 kNewChipSpots[] = {{900, 165}, {760, 133}, {823, 118}};
constexpr Vec2 kToolAway{1185, 169};
constexpr Vec2 kToolRest{885, 169};
constexpr Vec2 kToolGone{1500, 0};
constexpr Vec2 kSmokeSpot{278, 386};
constexpr Vec2 kNewChipHintFrom{937, 137}, kNewChipHintTo{388, 166};
// Four points per chip that the tool passes through as it solders.
constexpr Vec2 kSolderPoints[3][4] = {
    {{543, 387}, {544, 254}, {633, 387}, {635, 252}},
    {{455, 432}, {456, 374}, {501, 431}, {500, 373}},
    {{490, 513}, {505, 512}, {488, 484}, {509, 484}},
};

constexpr float kBack = 0.5f;
constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.5f).burst(0.8f);

}  // namespace

bool BoardTask::build() {
    setOpening({"fix the circuit board.mp3", 2.f, "Remove damaged circuits.mp3"});
    add("ElectricBoard_BG.png", {512, 384});
    add("ElectricBoard_Open.png", {612, 326});
    const levelkit::Board& board = level().board();
    for (int m = 1; m <= 2; ++m) {
        crackedChips[m] =
            add(engine::format("ElectricBoard_CrackChip%d.png", m), kCrackedSpots[m - 1]);
        add(engine::format("LadderPopup_Box%d.png", m), kBoxSpots[m - 1], m - 1);
        Sprite* arrow = Sprite::create("hintArrow.png");
        // Arrows and smoke go in through addChild() instead of add(), so their design positions
        // are converted with pt() by hand.
        const Vec2 spot = pt(kChipArrowSpots[m - 1]);
        arrow->setPosition(spot);
        arrow->setScale(kChipArrowScale);
        addChild(arrow, 10);
        levelkit::bob(arrow, {0, -10});
        chipArrows[m] = arrow;
    }
    for (int n = 1; n <= 3; ++n) {
        // A slot and its new chip share one picture, which lets the slot replace the chip
        // unnoticed once the chip has glided in.
        const std::string chip = engine::format("ElectricBoard_Chip%d.png", n);
        chipSlots[n] = add(chip, kSlotSpots[n - 1]);
        chipSlots[n]->setOpacity(0);
        newChips[n] = add(chip, kNewChipSpots[n - 1]);
    }
    solderingTool = add("ElectricBoard_Welding1.png", kToolAway);
    smoke = engine::ParticleSystem::create("smokeCarBroken (2).plist");
    smoke->setPosition(pt(kSmokeSpot));
    // The smoke takes a single scale, the mean of the board's two: 1.0 across and 1.2 up would
    // give 1.1.
    smoke->setScale((board.sx + board.sy) / 2);
    addChild(smoke, 10);

    // Step 0: a tap knocks a cracked chip out.
    tap(0, {crackedChips[1], crackedChips[2]}).idle().picked([this](int m) { knockOut(m); });
    // Step 1: each new chip onto its own slot, which blinks while it is
    // held. A chip gliding into its slot or already in it is not taken.
    drag(1, {newChips[1], newChips[2], newChips[3]})
        .idle()
        .mark(kAvailable)
        .picked([this](int n) {
            chipSlots[n]->runAction(
                act::forever(act::wait(0.2f), act::fadeIn(0.3f), act::fadeOut(0.3f)));
        })
        .onto({chipSlots[1], chipSlots[2], chipSlots[3]},
              [](int chip, int slot) { return chip == slot; })
        .hit([this](int chip, int) { fitChip(chip); })
        .backIn(kBack)
        .missed([this](int n) {
            // The blink runs forever and may be caught halfway through a fade, so it is stopped
            // first and the slot then put back to 0, its empty state.
            chipSlots[n]->stopAllActions();
            chipSlots[n]->setOpacity(0);
        });
    // Step 2: the soldering tool over each waiting chip.
    drag(2, {solderingTool})
        .idle()
        .picked([this](int) { solderingTool->setTexture("ElectricBoard_Welding2.png"); })
        .onto({chipSlots[1], chipSlots[2], chipSlots[3]},
              [this](int, int slot) { return chipSlots[slot]->getOpacity() == kWaiting; })
        .hit([this](int, int slot) { solder(slot); })
        .backIn(kBack)
        .missed([this](int) { solderingTool->setTexture("ElectricBoard_Welding1.png"); });
    return true;
}

void BoardTask::knockOut(int m) {
    level().tapSound();
    chipArrows[m]->stopAllActions();
    // Scale 0 hides the arrow and also records that chip m is out; the test below reads it.
    chipArrows[m]->setScale(0.f);
    levelkit::playLater(room().background, 0.5f, "damaged_circuit_goes_out.mp3");
    Sprite* chip = crackedChips[m];
    chip->runAction(
        act::seq(act::wait(0.1f),
                 act::backIn(act::moveTo(1.f, {pt(kCrackedAwayX, 0).x, chip->getPosition().y}))));
    // After the first chip the other arrow still has scale 0.6, so the step stays at 0; the second
    // chip, in either order, moves it on. The hint and voice wait 1.1 s, the 0.1 s pause plus the
    // 1 s flight of the chip.
    if (chipArrows[1]->getScaleX() != 0.f || chipArrows[2]->getScaleX() != 0.f) return;
    step = 1;
    handHint(1.1f, pt(kNewChipHintFrom), pt(kNewChipHintTo));
    levelkit::playLater(room().background, 1.1f, "attach the new circuits.mp3");
}

void BoardTask::fitChip(int n) {
    levelkit::playOnce("new_circuit_put.mp3");
    Sprite* slot = chipSlots[n];
    // Stops the blink begun when the chip was picked up; left running, it would keep changing the
    // opacity that is to become kWaiting.
    slot->stopAllActions();
    slot->setOpacity(0);
    // Marked before the glide, so the count below includes this chip at once and the drag rule no
    // longer takes it.
    newChips[n]->setOpacity(kPlaced);
    newChips[n]->runAction(
        act::seq(act::moveTo(0.2f, slot->getPosition()), act::scaleTo(0.f, 0.f)));
    // The slot stays at 0 for the 0.2 s of the chip's glide and appears as the chip shrinks away.
    slot->runAction(
        act::seq(act::wait(0.2f), act::show(), act::call([slot] { slot->setOpacity(kWaiting); })));
    for (Sprite* chip : newChips)
        if (chip->getOpacity() != kPlaced) return;
    step = 2;
    smoke->stopSystem();
    // The step is already 2 while the last slot is still empty, but the tool can't be taken until
    // it stands idle, 1.2 s from now. By then all three slots are waiting.
    solderingTool->runAction(act::seq(act::wait(0.2f), act::moveTo(1.f, pt(kToolRest))));
    handHint(1.2f, solderingTool->getPosition(), chipSlots[1]->getPosition());
}

void BoardTask::solder(int m) {
    // Set first, so that the slot takes the tool only once and the search below passes over it.
    chipSlots[m]->setOpacity(kSoldered);
    const auto buzz = [] { levelkit::playOnce("screwdriver.mp3"); };
    room().background->runAction(
        act::seq(act::wait(0.5f), act::call(buzz), act::wait(1.f), act::call(buzz)));
    // Slots count from 1, the table from 0. The points are positions for the tool sprite, not for
    // the chip: slot 1 is at (354, 209), while its first point is (543, 387).
    const Vec2(&points)[4] = kSolderPoints[m - 1];
    // Five moves of 0.5 s keep the tool busy for 2.5 s, which is also the delay of the next hint.
    solderingTool->runAction(
        act::seq(act::moveTo(0.5f, pt(points[0])), act::moveTo(0.5f, pt(points[1])),
                 act::moveTo(0.5f, pt(points[2])), act::moveTo(0.5f, pt(points[3])),
                 act::moveTo(0.5f, pt(kToolRest)),
                 act::call([this] { solderingTool->setTexture("ElectricBoard_Welding1.png"); })));
    // Finds the lowest slot still to be soldered and hints at it. The child may choose another, as
    // the drop rule accepts the slots in any order.
    for (int n = 1; n <= 3; ++n) {
        if (chipSlots[n]->getOpacity() != kWaiting) continue;
        handHint(2.5f, pt(kToolRest), chipSlots[n]->getPosition());
        return;
    }
    // Reached only when no slot is waiting any more.
    levelkit::holdInput(room().background, 2.f, [this] { boardMended(); });
}

void BoardTask::boardMended() {
    dust->setVisible(false);
    roomObject()->setTexture("StoreRoom_ElectricBoard1.png");
    // This runs 2 s into the last soldering path, whose final move has 0.5 s left. The wait lets
    // the tool reach its rest before it leaves.
    solderingTool->runAction(
        act::seq(act::wait(0.5f), act::moveTo(1.f, pt(kToolGone)), act::scaleTo(0.f, 0.f)));
    end(kEnd);
}

}  // namespace store_room_repair
