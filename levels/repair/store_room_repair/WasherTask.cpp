/*
 * Swaps the broken glass of a washing machine door for a new one, in two drag steps. In step 0
 * five pieces go one by one onto a plate, each marked through its opacity once it is placed; the
 * fifth sends plate and pieces away and brings in the new glass. The step moves to 1 only when
 * that glass has arrived, and dropping it on the door ends the task.
 */
#include "levels/repair/store_room_repair/WasherTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"

namespace store_room_repair {
namespace {

using engine::Vec2;
constexpr int kOnDoor = levelkit::kAvailable;
constexpr int kOnPlate = levelkit::kUsed;
constexpr int kPieces = 5;

constexpr Vec2 kFullGlassSpot{543, 355};
constexpr Vec2 kNewGlassStart{1339, 159}, kNewGlassIn{739, 159};
constexpr Vec2 kPlateSpot{781, 133};
constexpr Vec2 kPieceSpots[kPieces] = {{562, 427}, {640, 422}, {627, 291}, {484, 261}, {467, 404}};
constexpr Vec2 kHandleSpot{547, 361};
// Pieces land on the plate by the order of placing: odd ones on the left.
constexpr Vec2 kOddOnPlate{703, 169}, kEvenOnPlate{783, 169};
constexpr float kOnPlateScale = 0.6f;
constexpr float kAway = 600.f;  // the plate's and the pieces' trip off the board
constexpr Vec2 kFirstHintFrom{644, 301}, kFirstHintTo{781, 151};
constexpr Vec2 kGlassHintFrom{787, 133}, kGlassHintTo{583, 335};

constexpr float kBack = 0.5f;
constexpr auto kEnd = levelkit::TaskEnd::afterClose(3.f).burst(0.6f);

}  // namespace

bool WasherTask::build() {
    setOpening({"fix the washing machine.mp3", 1.49f, "remove the broken door glass.mp3"});
    const levelkit::Board& board = level().board();
    add("WashingPop_BG.png", {512, 384});
    add("WashingPop_Machine.png", {547, 376});
    fullGlass = add("WashngMachine_FullGlass.png", kFullGlassSpot);
    fullGlass->setVisible(false);
    newGlass = add("WashingPop_PutGlass.png", kNewGlassStart, 2);
    // Squashed to half height while it waits. It is never stretched back, because fitGlass()
    // shrinks it away and shows the full glass in its place.
    newGlass->setScale(board.sx, 0.5f * board.sy);
    plate = add("WashingPop_Plate.png", kPlateSpot, 1);
    for (int n = 1; n <= kPieces; ++n) {
        glassPieces[n] = add(engine::format("WashngMachine_Glass%d.png", n), kPieceSpots[n - 1]);
        glassPieces[n]->setOpacity(kOnDoor);
    }
    handle = add("WashingPop_MachineHandle.png", kHandleSpot);

    // Step 0: the pieces onto the plate. Of the pieces under the finger the
    // highest-numbered one is taken, so they are listed from 5 down.
    std::vector<engine::Node*> fromTop;
    for (int n = kPieces; n >= 1; --n) fromTop.push_back(glassPieces[n]);
    // Items count from 1 in the order listed, so item i is piece 6 - i: item 1 is piece 5 and item
    // 5 is piece 1.
    drag(0, fromTop)
        .mark(kOnDoor)
        .raise(1)
        .lowerOnMiss()
        .onto(plate)
        .hit([this](int i, int) { pieceOnPlate(kPieces + 1 - i); })
        .backIn(kBack)
        .missed([this](int) { handle->setLocalZOrder(1); });
    // Step 1: the new glass onto the door, tested against the hidden full
    // glass.
    drag(1, {newGlass}).onto(fullGlass).hit([this](int, int) { fitGlass(); }).backIn(kBack);
    return true;
}

void WasherTask::showOpeningHint() {
    handHint(0.6f, pt(kFirstHintFrom), pt(kFirstHintTo));
}

void WasherTask::pieceOnPlate(int n) {
    const levelkit::Board& board = level().board();
    Sprite* piece = glassPieces[n];
    piecesOnPlate += 1;
    piece->setOpacity(kOnPlate);
    levelkit::playLater(room().background, 0.4f, "broken_glass_put.mp3");
    // The count already includes this piece: the first, third and fifth land on the left, the
    // second and fourth on the right.
    const Vec2 landing = pt(piecesOnPlate % 2 == 1 ? kOddOnPlate : kEvenOnPlate);
    piece->runAction(
        act::seq(act::jumpTo(0.5f, landing, 100.f, 1),
                 act::scaleTo(0.1f, kOnPlateScale * board.sx, kOnPlateScale * board.sy)));
    if (piecesOnPlate != kPieces) return;
    piecesOnPlate += 1;
    const Vec2 away = pt(kAway, 0);
    // The 0.6 s wait lets the last piece finish its 0.5 s jump and 0.1 s shrink. The plate is gone
    // at 1.6 s, sets off back at 2.1 s together with the new glass, and both arrive at 2.6 s, when
    // step 1 begins.
    plate->runAction(act::seq(act::wait(0.6f),
                              act::backIn(act::moveTo(1.f, plate->getPosition() + away)),
                              act::wait(0.5f), act::moveTo(0.5f, pt(kPlateSpot))));
    for (Sprite* glass : glassPieces)
        glass->runAction(
            act::seq(act::wait(0.6f), act::backIn(act::moveTo(1.f, glass->getPosition() + away))));
    newGlass->runAction(
        act::seq(act::wait(2.1f), act::moveTo(0.5f, pt(kNewGlassIn)), act::call([this] {
                     step = 1;
                     handHint(0.5f, pt(kGlassHintFrom), pt(kGlassHintTo));
                     levelkit::playOnce("attach the new door glass.mp3");
                 })));
}

void WasherTask::fitGlass() {
    // No drag is registered for step 2, so the new glass can't be taken again while the closing
    // moves run.
    step = 2;
    level().putSound();
    roomObject()->setTexture("StoreRoom_WashingMachine1.png");
    newGlass->runAction(
        act::seq(act::moveTo(0.5f, fullGlass->getPosition()), act::scaleTo(0.f, 0.f)));
    // Shown at the moment the moving glass reaches it and vanishes.
    fullGlass->runAction(act::seq(act::wait(0.5f), act::show()));
    plate->runAction(
        act::seq(act::wait(0.6f), act::moveTo(1.f, plate->getPosition() + pt(kAway, 0))));
    end(kEnd);
}

}  // namespace store_room_repair
