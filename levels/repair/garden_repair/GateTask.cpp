/*
 * Swaps a broken gate for a new one and then hands over to the screw cycle inherited from
 * ScrewTask. build gives the base its tray layout and sets the two gate drags; binGate clears the
 * old gate and opens step 1, and fitGate opens kScrewStep and calls in the tray. From there the
 * base runs the screws until allDriven ends the task. The moves of gate, bins and new gate run on
 * separate timers counted from the same drop, so their constants depend on one another.
 */
#include "levels/repair/garden_repair/GateTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/InputLock.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"
#include "levels/kit/TaskRoom.h"
#include "levels/repair/GardenRepair.h"

namespace garden_repair {
namespace {

using engine::Vec2;

constexpr levelkit::PictureAt kBackground{"GnR_GatePopBG.png", {512, 384}};
constexpr Vec2 kBinSpot{903, 446};
constexpr levelkit::PictureAt kBinCover{"GnR_GatePop_Cover.png", {886, 534}};
constexpr const char* kGatePicture = "GnR_GatePop_Gate2.png";
constexpr Vec2 kNewGateSlotSpot{396, 211};
constexpr Vec2 kNewGateSpot{900, 471};
constexpr float kNewGateScale = 0.8f;
constexpr levelkit::PictureAt kGateFrame{"GnR_GatePop_Gate1.png", {496, 212}};
constexpr Vec2 kBrokenGateSpot{527, 574};
constexpr float kBrokenGateRotation = 75.f, kBrokenGateScale = 0.5f;

constexpr Vec2 kPlateSpot{793, 433};
constexpr Vec2 kDriverSpot{754, 473};
constexpr Vec2 kTraySpots[GateTask::kScrews] = {{652, 463}, {688, 441}, {717, 466},
                                                {750, 444}, {786, 469}, {826, 447}};
constexpr Vec2 kHoleScrewSpots[GateTask::kScrews] = {{331, 186}, {317, 164}, {333, 142},
                                                     {331, 80},  {315, 60},  {333, 38}};
constexpr Vec2 kHoleSpots[GateTask::kScrews] = {{332, 201}, {317, 181}, {331, 161},
                                                {331, 97},  {317, 77},  {332, 60}};
constexpr Vec2 kDriverSpots[GateTask::kScrews] = {{429, 209}, {414, 185}, {431, 164},
                                                  {430, 103}, {413, 83},  {431, 61}};

// The fallen gate into the bin: over the bin's mouth, behind its front,
// down into it; the bins leave and the new gate comes in.
constexpr Vec2 kOverBin{881, 552}, kIntoBin{892, 373};
constexpr float kLock = 0.3f, kToBin = 0.3f, kDown = 1.f;
constexpr float kBinsWait = 1.3f, kBinsLeave = 1.f;
constexpr float kNewGateWaits = 2.3f, kNewGateComes = 1.f;
constexpr float kSnap = 0.3f, kScrewVoiceAfter = 3.f;
constexpr float kStepHint = 0.5f;

// The wait is counted from allDriven, so the burst at 3 s comes 1 s before the popup begins to
// shrink.
constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(4.f).burst(3.f);

}  // namespace

// Only the overlay is a room object. The gate itself is kept aside because completed has to give
// it the repaired picture.
GateTask::GateTask(Sprite* gateObject, Sprite* gateOverlay) : gateObject_(gateObject) {
    setRoomObjects({gateOverlay});
}

bool GateTask::build() {
    setOpening({"fix the gate.mp3", 1.f, "put broken gate into bin.mp3"});
    // The four empty lists are filled by the loop below, one entry per screw in each, so that the
    // same index means the same screw in all of them.
    ScrewTray tray{"GnR_GatePop_GateScrew1.png",
                   "GnR_GatePop_GateScrew2.png",
                   pt(kPlateSpot),
                   pt(kDriverSpot),
                   {},
                   {},
                   {},
                   {},
                   true};
    for (int i = 0; i < kScrews; ++i) {
        tray.traySpots.push_back(pt(kTraySpots[i]));
        tray.holeScrews.push_back(pt(kHoleScrewSpots[i]));
        tray.holeSpots.push_back(pt(kHoleSpots[i]));
        tray.driverSpots.push_back(pt(kDriverSpots[i]));
    }
    setTray(std::move(tray));

    add(kBackground);
    gateBins[1] = add("GnR_GatePop_Bin1.png", kBinSpot);
    gateBins[2] = add("GnR_GatePop_Bin2.png", kBinSpot);
    gateBinCover = add(kBinCover);
    // The cover stays hidden throughout and serves only as the drop target and hint point for the
    // broken gate.
    gateBinCover->setVisible(false);
    newGateSlot = add(kGatePicture, kNewGateSlotSpot);
    // This sprite is the drop target first and the fitted gate later: fitGate makes it opaque when
    // the carried gate has reached it.
    newGateSlot->setOpacity(0);
    newGate = add(kGatePicture, kNewGateSpot);
    newGate->setPosition(offBoard(kNewGateSpot, GardenRepair::kOffBoard));
    // setScale replaces both factors, so the board's own factors are multiplied in again; without
    // them the gate would not follow the size of the board.
    newGate->setScale(kNewGateScale * level().board().sx, kNewGateScale * level().board().sy);
    add(kGateFrame);
    brokenGate = add(kGatePicture, kBrokenGateSpot);
    brokenGate->setRotation(kBrokenGateRotation);
    brokenGate->setScale(kBrokenGateScale * level().board().sx,
                         kBrokenGateScale * level().board().sy);
    addPlate();
    for (int i = 1; i <= kScrews; ++i) {
        addTrayScrew(i);
        addHoleScrew(i);
    }
    addScrewdriver();

    // Step 0: the fallen gate into the bin; step 1: the new gate onto its
    // hinge. Neither is taken while it moves.
    drag(0, {brokenGate})
        .idle()
        .onto(gateBinCover)
        .hit([this](int, int) { binGate(); })
        .missedWhenBack([this](int) { handHint(0.f, brokenGate, gateBinCover); });
    drag(1, {newGate})
        .idle()
        .onto(newGateSlot)
        .hit([this](int, int) { fitGate(); })
        .missedWhenBack([this](int) { handHint(0.f, newGate, newGateSlot); });
    screwRules();
    return true;
}

void GateTask::showOpeningHint() {
    handHint(0.5f, brokenGate, gateBinCover);
}

// Shows the repair in the garden: the gate gets its mended picture and the overlay, the task's
// room object, is hidden.
void GateTask::completed() {
    gateObject_->setTexture("GnRGate2.png");
    roomObject()->setVisible(false);
}

void GateTask::allDriven() {
    end(kEnd);
}

void GateTask::binGate() {
    levelkit::holdInput(room().background, kLock, [] { levelkit::playOnce("trash_garbage.mp3"); });
    // The second bin picture is raised only once the gate is above the mouth. Raised sooner, it
    // would cover the gate on its way there; left low, the gate would sink in front of the bin.
    brokenGate->runAction(act::seq(
        act::moveTo(kToBin, pt(kOverBin)), act::call([this] { gateBins[2]->setLocalZOrder(1); }),
        act::together(act::moveTo(kDown, pt(kIntoBin)), act::scaleTo(kDown, 0.f))));
    for (Sprite* bin : gateBins)
        bin->runAction(
            act::seq(act::wait(kBinsWait),
                     act::backIn(act::moveBy(kBinsLeave, {GardenRepair::kOffBoard, 0}))));
    newGate->runAction(act::seq(act::wait(kNewGateWaits),
                                act::backOut(act::moveTo(kNewGateComes, pt(kNewGateSpot))),
                                act::call([this] {
                                    step = 1;
                                    levelkit::playOnce("attach new gate.mp3");
                                    handHint(kStepHint, newGate, newGateSlot);
                                })));
}

// The carried gate snaps over in 0.3 s and shrinks to nothing as the slot sprite turns opaque in
// its place. The same callback opens the screw step, and the voice follows 3 s later, at 3.3 s.
void GateTask::fitGate() {
    level().putSoundLater();
    newGate->runAction(
        act::seq(act::moveTo(kSnap, newGateSlot->getPosition()), act::scaleTo(0.f, 0.f)));
    newGateSlot->runAction(act::seq(act::wait(kSnap), act::call([this] {
                                        newGateSlot->setOpacity(levelkit::kAvailable);
                                        step = kScrewStep;
                                    }),
                                    act::wait(kScrewVoiceAfter),
                                    act::call([] { levelkit::playOnce("fix all screws.mp3"); })));
    // Asked for with zero delay, so the tray's entry waits neither for the snap nor for the voice.
    scheduleOnce(&ScrewTask::screwTrayEntry, 0.f);
}

}  // namespace garden_repair
