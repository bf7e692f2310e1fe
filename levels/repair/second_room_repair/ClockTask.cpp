#include "levels/repair/second_room_repair/ClockTask.h"

#include <utility>
#include <vector>

#include "engine/Act.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"

namespace second_room_repair {
namespace {

using engine::Vec2;

enum Step : int { kGlassOff, kPiecesOut, kPiecesBack, kGlassBack, kBattery, kRunning };

constexpr int kToMove = levelkit::kAvailable;  // not moved in the current step
constexpr int kMoved = levelkit::kUsed;        // dropped on its target

constexpr levelkit::PictureAt kBackground{"SRClock_BG.png", {512, 384}};
constexpr levelkit::PictureAt kFace{"SRClock_Clock.png", {517, 423}};
constexpr levelkit::PictureAt kGlass{"SRClock_Glass.png", {517, 424}};
constexpr levelkit::PictureAt kPlate{"WashingPop_Plate.png", {776, 80}};
constexpr levelkit::PictureAt kPlateGlass{"SRClock_PlateGlass.png", {759, 106}};
constexpr levelkit::PictureAt kBack{"SRClock_Back.png", {517, 422}};
constexpr levelkit::PictureAt kBatterySlot{"SRClock_Battery.png", {516, 401}};
constexpr Vec2 kBatteryRest{694, 105};  // it waits kOffBoard to the right of it
// The back, the slot and the battery are drawn over the face and the hands.
constexpr int kBackZ = 2;
// A picked item is drawn over the others while it is held.
constexpr int kRaised = 5;

// The hands: where each lies at the start, where it sits on the face (on
// its own anchor point) and where it lies on the plate.
struct PieceRow {
    Vec2 fallen, centre, onPlate, anchor;
};
constexpr PieceRow kPieceRows[] = {
    {{610, 343}, {517, 426}, {795, 116}, {0.9f, 0.15f}},
    {{487, 305}, {516, 422}, {710, 129}, {0.1f, 0.1f}},
    {{481, 330}, {518, 428}, {680, 106}, {0.34f, 0.42f}},
};
constexpr int kSecondsHand = 3;
constexpr float kMinute = 60.f;  // seconds a turn of the seconds hand

constexpr Vec2 kPlateHintTo{747, 98};
constexpr Vec2 kGlassHintFrom{534, 412};
constexpr Vec2 kBatteryHintFrom{709, 91}, kBatteryHintTo{535, 363};

constexpr levelkit::WorkSoundRow kTicking{"clock_ticking.mp3", 7.f};

// From the battery's drop: the burst after 7 s, the shrink after 8 s, then
// the completion (which also stops the ticking).
constexpr auto kEnd = levelkit::TaskEnd::afterClose(8.f).burst(7.f);

const PieceRow& row(int k) {
    return kPieceRows[k - 1];
}

}  // namespace

ClockTask::ClockTask(Sprite* clock)
    : LivingRoomTask(clock, "SRRepair_Clock2.png",
                     {"now fix the broken wall clock.mp3", 2.18f, "take out the glass.mp3"},
                     {0.6f, kGlassHintFrom, kPlateHintTo}) {}

bool ClockTask::build() {
    add(kBackground);
    face = add(kFace);
    std::vector<engine::Node*> fallen, onPlate;
    for (int k = 1; k <= kPieces; ++k) {
        pieces[k] = add(engine::format("SRClock_Nail%d.png", k), row(k).fallen);
        pieces[k]->setAnchorPoint(row(k).anchor);
        pieces[k]->setOpacity(kToMove);
        fallen.push_back(pieces[k]);
    }
    glass = add(kGlass);
    plate = add(kPlate);
    plateGlass = add(kPlateGlass);
    plateGlass->setVisible(false);
    for (int k = 1; k <= kPieces; ++k) {
        platePieces[k] = add(engine::format("SRClock_Nail%d.png", k), row(k).onPlate);
        platePieces[k]->setVisible(false);
        platePieces[k]->setOpacity(kToMove);
        onPlate.push_back(platePieces[k]);
    }
    back = add(kBack, kBackZ);
    back->setVisible(false);
    batterySlot = add(kBatterySlot, kBackZ);
    batterySlot->setVisible(false);
    battery = add(kBatterySlot.picture, kBatteryRest, kBackZ);
    battery->setPosition(offBoard(kBatteryRest, kOffBoard));

    // Each step drops one item onto its target, drawn over the others while
    // it is held. The glass, the plate glass and the battery are each
    // dropped once: in flight to their places they are not taken again.
    const auto carry = [this](int onStep, std::vector<engine::Node*> items,
                              engine::Node* onto) -> levelkit::StepRule& {
        return drag(onStep, std::move(items)).idle().raise(kRaised).lowerOnMiss().onto(onto);
    };
    // A hand is taken while it shows; every hand under the finger is taken
    // in turn, so when two lie there both are raised and the higher-numbered
    // one is held.
    const auto hands = [&carry](int onStep, std::vector<engine::Node*> items,
                                const levelkit::Slots<Sprite*, kPieces>& group,
                                engine::Node* onto) -> levelkit::StepRule& {
        return carry(onStep, std::move(items), onto)
            .when([&group](int k) { return group[k]->isVisible(); })
            .every();
    };
    carry(kGlassOff, {glass}, plateGlass).hit([this](int, int) { glassOff(); }).missed([this](int) {
        handHint(0.6f, pt(kGlassHintFrom), pt(kPlateHintTo));
    });
    hands(kPiecesOut, fallen, pieces, plate)
        .hit([this](int k, int) { pieceOnPlate(k); })
        .missed([this](int) { pieceHint(0.4f); });
    hands(kPiecesBack, onPlate, platePieces, face)
        .hit([this](int k, int) { pieceBack(k); })
        .missed([this](int) { platePieceHint(0.6f); });
    carry(kGlassBack, {plateGlass}, glass)
        .hit([this](int, int) { glassBack(); })
        .missed([this](int) { glassHint(0.4f); });
    carry(kBattery, {battery}, batterySlot)
        .hit([this](int, int) { batteryIn(); })
        .missed([this](int) { handHint(0.3f, pt(kBatteryHintFrom), pt(kBatteryHintTo)); });
    return true;
}

int ClockTask::firstToMove(const levelkit::Slots<Sprite*, kPieces>& group) {
    for (int k = 1; k <= kPieces; ++k)
        if (group[k]->getOpacity() == kToMove) return k;
    return 0;
}

void ClockTask::pieceHint(float delay) {
    if (const int k = firstToMove(pieces)) handHint(delay, pt(row(k).fallen), pt(kPlateHintTo));
}

void ClockTask::platePieceHint(float delay) {
    if (const int k = firstToMove(platePieces))
        handHint(delay, pt(row(k).onPlate), pt(row(k).centre));
}

void ClockTask::glassHint(float delay) {
    handHint(delay, plateGlass->getPosition(), glass->getPosition());
}

void ClockTask::glassOff() {
    levelkit::playLater(room().background, 0.3f, "glass_put_in_plate.mp3");
    levelkit::playLater(room().background, 0.3f + 1.36f, "remove the broken pieces.mp3");
    plateGlass->runAction(act::seq(act::wait(0.3f), act::show()));
    glass->runAction(act::seq(act::moveTo(0.3f, plateGlass->getPosition()), act::hide(),
                              act::place(pt(kGlass.spot)),
                              act::call([this] { step = kPiecesOut; })));
    handHint(0.4f, pt(row(1).fallen), pt(kPlateHintTo));
}

void ClockTask::pieceOnPlate(int k) {
    Sprite* piece = pieces[k];
    piece->setLocalZOrder(0);
    piece->setOpacity(kMoved);
    levelkit::playLater(room().background, 0.3f, "broken_pieces_put.mp3");
    platePieces[k]->runAction(act::seq(act::wait(0.3f), act::show()));
    piece->runAction(act::seq(act::moveTo(0.3f, platePieces[k]->getPosition()), act::hide(),
                              act::place(pt(row(k).centre))));
    if (firstToMove(pieces) != 0) {
        pieceHint(0.4f);
        return;
    }
    room().background->runAction(act::seq(act::wait(0.6f), act::call([this] {
                                              levelkit::playOnce(
                                                  "arrange pieces at the right places.mp3");
                                              step = kPiecesBack;
                                          })));
    handHint(0.6f, pt(row(1).onPlate), pt(row(1).centre));
}

// Dropped anywhere on the face, a hand lands on its own place there.
void ClockTask::pieceBack(int k) {
    Sprite* platePiece = platePieces[k];
    levelkit::playLater(room().background, 0.3f, "put_back_pieces.mp3");
    platePiece->setLocalZOrder(0);
    platePiece->setOpacity(kMoved);
    pieces[k]->runAction(act::seq(act::wait(0.3f), act::show()));
    platePiece->runAction(
        act::seq(act::moveTo(0.3f, pieces[k]->getPosition()), act::hide(), act::scaleTo(0.f, 0.f)));
    if (firstToMove(platePieces) != 0) {
        platePieceHint(0.6f);
        return;
    }
    room().background->runAction(act::seq(act::wait(0.6f), act::call([this] {
                                              levelkit::playOnce(
                                                  "attach the glass back on the clock.mp3");
                                              step = kGlassBack;
                                          })));
    glassHint(0.6f);
}

void ClockTask::glassBack() {
    glass->setLocalZOrder(0);
    levelkit::playLater(room().background, 0.3f, "glass_put_in_plate.mp3");
    glass->runAction(act::seq(act::wait(0.3f), act::show()));
    plateGlass->runAction(
        act::seq(act::moveTo(0.3f, glass->getPosition()), act::hide(), act::scaleTo(0.f, 0.f)));
    back->runAction(act::seq(act::wait(1.6f), act::show()));
    plate->runAction(act::seq(act::wait(0.6f), act::moveTo(1.f, offBoard(kPlate.spot, kOffBoard)),
                              act::moveTo(1.f, pt(kPlate.spot))));
    battery->runAction(
        act::seq(act::wait(1.6f), act::moveTo(1.f, pt(kBatteryRest)), act::call([this] {
                     step = kBattery;
                     levelkit::playOnce("put a new cell into the clock.mp3");
                 })));
    handHint(2.6f, pt(kBatteryHintFrom), pt(kBatteryHintTo));
}

void ClockTask::batteryIn() {
    levelkit::playLater(room().background, 0.3f, "put_cell.mp3");
    batterySlot->runAction(act::seq(act::wait(0.3f), act::show()));
    battery->runAction(act::seq(act::moveTo(0.3f, batterySlot->getPosition()), act::hide(),
                                act::scaleTo(0.f, 0.f)));
    plate->runAction(act::seq(act::wait(0.6f), act::moveTo(1.f, offBoard(kPlate.spot, kOffBoard)),
                              act::call([this] { clockRuns(); })));
    end(kEnd);
}

// The clock shows its front again and its seconds hand turns, ticking.
void ClockTask::clockRuns() {
    batterySlot->setVisible(false);
    back->setVisible(false);
    step = kRunning;
    pieces[kSecondsHand]->runAction(act::loop(act::seq(act::rotateBy(kMinute, 360.f))));
    level().playWorkSound(kTicking);
}

// The ticking stops with the completion, as the clock shows its repaired
// picture in the room.
void ClockTask::completed() {
    level().resetSnd();
}

}  // namespace second_room_repair
