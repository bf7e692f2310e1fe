/*
 * Takes a monitor apart, renews its circuits and closes it again, over eight steps played mostly
 * in a second popup that is scaled up on opening and down to nothing on closing. A handler marks
 * its piece as used through the piece's opacity and starts timed moves on several nodes; after the
 * first tap, it is a delayed callback that sets the next step, and the mark covers the time in
 * between. Circuits and screws change places by twins: a moving sprite flies to a hidden one's
 * spot and is hidden as the other is shown.
 */
#include "levels/repair/third_room_repair/ComputerTask.h"

#include "engine/Act.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "levels/kit/FrameAnimation.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskPopup.h"
#include "levels/kit/TaskRoom.h"
#include "services/Hint.h"

namespace third_room_repair {
namespace {

using engine::Vec2;

// The marks are opacity values, so a fade on a marked sprite changes its mark too;
// screwdriverRun() relies on this to make the screwdriver ready again.
constexpr int kAvailable = levelkit::kAvailable;  // still to use, or a tool ready
constexpr int kUsed = levelkit::kUsed;            // tapped, moved, at work

// Steps of the task.
enum Step : int {
    // Taps and drags are registered under these numbers. The step goes up one value at a time, so
    // a new step also needs the callback before it to lead there.
    kTapScreen,
    kUnscrew,
    kDamagedCircuits,
    kNewCircuits,
    kSoldering,
    kScrewsBack,
    kTighten,
    kTapCover,
};

constexpr Vec2 kScreenSpot{342, 413};
constexpr Vec2 kPressSpot{368, 378};
constexpr Vec2 kDamagedSpots[] = {{507, 418}, {376, 455}};
constexpr Vec2 kPlaceSpots[] = {{507, 418}, {376, 454}, {618, 450}};
constexpr Vec2 kCoverSpot{463, 420};
constexpr Vec2 kCoverAway{1563, 420};
constexpr Vec2 kCaseScrewSpots[] = {{175, 572}, {756, 573}, {691, 267}, {172, 269}};
constexpr Vec2 kRingSpots[] = {{175, 571}, {759, 574}, {690, 265}, {173, 269}};
constexpr Vec2 kPlateSpot{784, 65};
constexpr Vec2 kScrewdriverSpot{744, 100};
constexpr Vec2 kScrewdriverAway{1444, 100};
constexpr Vec2 kPlateScrewSpots[] = {{694, 87}, {743, 105}, {733, 67}, {781, 84}};
constexpr Vec2 kPlateCircuitSpots[] = {{778, 106}, {693, 104}};
constexpr Vec2 kTraySpots[] = {{618, 103}, {701, 98}, {792, 102}};
constexpr Vec2 kSolderingToolSpot{758, 116};
constexpr Vec2 kSolderingHintTo{388, 421};
// One beside each case screw.
constexpr Vec2 kWorkingPoints[] = {{272, 604}, {854, 604}, {790, 297}, {270, 301}};
// Visited in this order by solder(), whose loop has the count 8 written in; a point added here
// needs that loop and the waits beside it changed too.
constexpr Vec2 kSolderingPoints[] = {{478, 524}, {511, 527}, {509, 489}, {469, 488},
                                     {706, 527}, {765, 524}, {768, 486}, {709, 488}};
constexpr Vec2 kScrewdriverHintFrom{777, 49}, kScrewdriverHintTo{234, 535};
constexpr float kRingScale = 0.5f, kRingPulseScale = 0.4f;

// Three pictures at 0.2 s each, played three times: 1.8 s, the length also given to the screw
// sound below.
const levelkit::Frames kScrewdriverTurns{
    {"TRComputer_PcDismiss1.png", "TRComputer_PcDismiss2.png", "TRComputer_PcDismiss3.png"},
    0.2f,
    3};
constexpr float kToWorkingPoint = 1.f;
constexpr levelkit::WorkSoundRow kScrewSound{"screw.mp3", 1.8f};
constexpr levelkit::WorkSoundRow kSolderingSound{"welding chip.mp3", 8.f, true};
// After a screwdriver drop: the plate's trip (first run) or its leave
// (second run).
constexpr float kAfterScrewdriver = 14.f;
// From the tap on the cover no touch is taken; the step burst comes 4 s
// later, the close 7 s later (the completion as it starts to shrink).
constexpr auto kEnd = levelkit::TaskEnd::beforeClose(0.f).burst(4.f).closingLater(7.f);

}  // namespace

ComputerTask::ComputerTask(Sprite* computer)
    : TerraceTask(computer, "TR_Computer2.png", {"Open the monitor to fix it.mp3", 0.f, nullptr}) {}

engine::Sprite* ComputerTask::addInside(const std::string& picture, Vec2 design, int z) {
    return level().addSprite(inside, picture, design, z);
}

bool ComputerTask::build() {
    add("TRComputer_BG.png", {512, 384});
    screen = add("TRComputer_Screen.png", kScreenSpot);
    screen->setVisible(false);
    startMessage = add("TRComputer_StartMsg1.png", kScreenSpot);
    startMessage->setVisible(false);
    // The inside popup is the room's next popup, laid over this one.
    inside = levelkit::addTaskPopup(&room(), room().rules().popupZ);
    // Has to run before the drags below, which are given the sprites it creates.
    buildInside();

    // Step 0 (monitor): the hidden screen's box opens the case.
    tap(kTapScreen, {screen}).mark(kAvailable).picked([this](int) { openCase(); });
    // Step 1: the screwdriver onto the first case screw.
    drag(kUnscrew, {screwdriver})
        .mark(kAvailable)
        .onto(caseScrews[1])
        .hit([this](int, int) { screwdriverRun(true); })
        .missed([this](int) { screwdriverHint(); });
    // Step 2: the damaged circuits onto the plate.
    drag(kDamagedCircuits, {damagedCircuits[1], damagedCircuits[2]})
        .mark(kAvailable)
        .raise()
        .onto(plate)
        .hit([this](int k, int) { removeCircuit(k); })
        .missed([this](int) { damagedCircuitHint(0.3f); });
    // Step 3: each new circuit into its own place.
    drag(kNewCircuits, {newCircuits[1], newCircuits[2], newCircuits[3]})
        .mark(kAvailable)
        .onto({circuitPlaces[1], circuitPlaces[2], circuitPlaces[3]},
              [](int circuit, int place) { return circuit == place; })
        .hit([this](int k, int) { putCircuit(k); })
        .missed([this](int) { newCircuitHint(0.3f); });
    // Step 4: the soldering tool onto the first new circuit.
    drag(kSoldering, {solderingTool})
        .mark(kAvailable)
        .onto(newCircuits[1])
        .hit([this](int, int) { solder(); })
        .missed([this](int) { solderHint(); });
    // Step 5: the screws back; a case screw takes one whether or not it
    // already holds one.
    drag(kScrewsBack, {plateScrews[1], plateScrews[2], plateScrews[3], plateScrews[4]})
        .mark(kAvailable)
        .onto({caseScrews[1], caseScrews[2], caseScrews[3], caseScrews[4]})
        .hit([this](int k, int hole) { putScrewBack(k, hole); });
    // Step 6: the screwdriver tightens them.
    drag(kTighten, {screwdriver})
        .mark(kAvailable)
        .onto(caseScrews[1])
        .hit([this](int, int) { screwdriverRun(false); })
        .missed([this](int) { screwdriverHint(); });
    // Step 7: a tap on the cover closes the case.
    tap(kTapCover, {cover}).mark(kAvailable).picked([this](int) { closeCase(); });
    return true;
}

// Slots count from 1 and the spot arrays from 0, hence the k - 1 and i - 1. Sprites added later
// lie over earlier ones of the same z, so the cover comes after the circuits it hides, and the
// plate before the things that rest on it.
void ComputerTask::buildInside() {
    addInside("TRComputer_PcBack.png", {512, 384});
    for (int k = 1; k <= 2; ++k)
        damagedCircuits[k] =
            addInside(engine::format("TRComputer_RemoveObj%d.png", k), kDamagedSpots[k - 1]);
    for (int k = 1; k <= 3; ++k) {
        circuitPlaces[k] =
            addInside(engine::format("TRComputer_AddObj%d.png", k), kPlaceSpots[k - 1]);
        // Though hidden, it is the drop target and the landing point for its new circuit.
        circuitPlaces[k]->setVisible(false);
    }
    cover = addInside("TRComputer_PcCover.png", kCoverSpot);
    for (int i = 1; i <= 4; ++i)
        caseScrews[i] = addInside("TRComputer_Screw1.png", kCaseScrewSpots[i - 1]);
    const levelkit::Board& board = level().board();
    for (int i = 1; i <= 4; ++i) {
        Sprite* ring = addInside("RoundHint.png", kRingSpots[i - 1], 5);
        ring->setScale(kRingScale * board.sx, kRingScale * board.sy);
        ring->setVisible(false);
        // The pulse starts while the ring is still hidden, so that solder() has only to show it.
        levelkit::pulse(ring, 0.5f, {kRingPulseScale * board.sx, kRingPulseScale * board.sy},
                        {kRingScale * board.sx, kRingScale * board.sy});
        screwRings[i] = ring;
    }
    plate = addInside("WashingPop_Plate.png", kPlateSpot);
    screwdriver = addInside("TRComputer_PcDismiss1.png", kScrewdriverSpot);
    for (int i = 1; i <= 4; ++i) {
        plateScrews[i] = addInside("TRComputer_Screw2.png", kPlateScrewSpots[i - 1]);
        plateScrews[i]->setVisible(false);
    }
    flyingScrew = addInside("TRComputer_Screw2.png", kScrewdriverSpot);
    // One sprite serves all four screws; it waits at the park position until showTrayScrew()
    // places it.
    flyingScrew->setPosition(levelkit::kParkPosition);
    for (int k = 1; k <= 3; ++k) {
        if (k <= 2) {
            plateCircuits[k] = addInside(engine::format("TRComputer_RemoveObj%d.png", k),
                                         kPlateCircuitSpots[k - 1]);
            plateCircuits[k]->setVisible(false);
        }
        newCircuits[k] = addInside(engine::format("TRComputer_AddObj%d.png", k), kTraySpots[k - 1]);
        newCircuits[k]->setPosition(pt(kTraySpots[k - 1]) + Vec2(kPlateTrip, 0));
    }
    solderingTool = addInside("TRComputer_Tester.png", kSolderingToolSpot);
    solderingTool->setPosition(pt(kSolderingToolSpot) + Vec2(kPlateTrip, 0));
}

void ComputerTask::showOpeningHint() {
    pressHint(0.6f, pt(kPressSpot));
}

// Finds the lowest-numbered piece still to use. Slots count from 1, which leaves 0 free to mean
// that none is left, so callers can test the result as a condition.
int ComputerTask::firstWithMark(const levelkit::Slots<Sprite*, 2>& pieces) const {
    for (int k = 1; k <= 2; ++k)
        if (pieces[k]->getOpacity() == kAvailable) return k;
    return 0;
}

int ComputerTask::firstNewCircuit() const {
    for (int k = 1; k <= 3; ++k)
        if (newCircuits[k]->getOpacity() == kAvailable) return k;
    return 0;
}

void ComputerTask::screwdriverHint() {
    handHint(0.5f, pt(kScrewdriverHintFrom), pt(kScrewdriverHintTo));
}

void ComputerTask::damagedCircuitHint(float delay) {
    if (const int k = firstWithMark(damagedCircuits)) handHint(delay, damagedCircuits[k], plate);
}

void ComputerTask::newCircuitHint(float delay) {
    if (const int k = firstNewCircuit())
        handHint(delay, newCircuits[k], circuitPlaces[k]->getPosition());
}

void ComputerTask::solderHint() {
    handHint(0.3f, pt(kSolderingToolSpot), pt(kSolderingHintTo));
}

// Step 0: all sounds stop (the house theme too) and the case opens at once.
void ComputerTask::openCase() {
    level().tapSound();
    hint().HideHandHint();
    engine::Audio::instance().stopAllEffects();
    levelkit::playOnce("Remove all screws.mp3");
    screen->setOpacity(kUsed);
    step = kUnscrew;
    inside->setScale(1.f);
    screwdriverHint();
}

void ComputerTask::screwSound() {
    level().playWorkSound(kScrewSound);
}

// The flying screw carries case screw n to plate screw n's spot.
void ComputerTask::showTrayScrew() {
    if (!levelkit::Slots<Sprite*, 4>::holds(trayScrewCount + 1)) return;
    const int n = ++trayScrewCount;
    // The flight lasts 1 s and the next screw comes 2.8 s after this one, so the single flying
    // sprite is free again in time. The case screw is hidden at once but keeps its place, since
    // step 5 uses its box as a target.
    flyingScrew->setVisible(true);
    flyingScrew->setPosition(caseScrews[n]->getPosition());
    flyingScrew->runAction(act::seq(act::moveTo(1.f, plateScrews[n]->getPosition()), act::hide()));
    plateScrews[n]->runAction(act::seq(act::wait(1.f), act::show()));
    caseScrews[n]->setVisible(false);
}

// Starts parallel timelines on separate nodes that agree only by their numbers. Each of the four
// stops takes 1 s of travel and 1.8 s of turning, so the work ends at 11.2 s. The cover's 12.2 s
// and the plate's 14 s are fixed values and have to be changed by hand if the stops get longer or
// more.
void ComputerTask::screwdriverRun(bool takesScrewsOut) {
    // The step doesn't change until the plate's callback, so this mark is what keeps the
    // screwdriver from being taken again during its run.
    screwdriver->setOpacity(kUsed);
    std::vector<engine::FiniteTimeAction*> run;
    for (const Vec2& point : kWorkingPoints) {
        run.push_back(act::moveTo(kToWorkingPoint, pt(point)));
        run.push_back(levelkit::animate(kScrewdriverTurns));
    }
    // Out of sight, ready again.
    run.push_back(act::fadeOut(0.f));
    // Moved off the board between the two fades. Fading back in restores the opacity and with it
    // the available mark, which step 6 needs.
    run.push_back(act::place(pt(kScrewdriverAway)));
    run.push_back(act::fadeIn(0.f));
    screwdriver->runAction(act::seq(std::move(run)));
    // Each repeat waits out the travel before calling the sound, so a sound starts with the
    // turning at each stop: at 1, 3.8, 6.6 and 9.4 s.
    roomObject()->runAction(
        act::repeat(act::seq(act::wait(kToWorkingPoint), act::call([this] { screwSound(); }),
                             act::wait(kScrewdriverTurns.duration())),
                    4));
    if (!takesScrewsOut) {
        plate->runAction(act::seq(act::wait(kAfterScrewdriver), act::moveBy(1.f, {kPlateTrip, 0}),
                                  act::call([this] {
                                      step = kTapCover;
                                      pressHint(0.6f, pt(kPressSpot));
                                      levelkit::playOnce("Tap on the monitor.mp3");
                                  })));
        return;
    }
    // A screw leaves once its turning is over, at 2.8, 5.6, 8.4 and 11.2 s. The last one lands at
    // 12.2 s, when the cover starts to go.
    room().background->runAction(
        act::repeat(act::seq(act::wait(kToWorkingPoint + kScrewdriverTurns.duration()),
                             act::call([this] { showTrayScrew(); })),
                    4));
    cover->runAction(act::seq(act::wait(12.2f), act::backIn(act::moveTo(1.f, pt(kCoverAway)))));
    plateTrip(plate, kPlateSpot, kAfterScrewdriver,
              [this] {
                  step = kDamagedCircuits;
                  handHint(0.3f, damagedCircuits[1], plate->getPosition());
                  levelkit::playOnce("Remove damaged circuits.mp3");
              },
              {plateScrews[1], plateScrews[2], plateScrews[3], plateScrews[4]});
}

void ComputerTask::removeCircuit(int k) {
    levelkit::playLater(room().background, 0.3f, "put_pick_items.mp3");
    Sprite* circuit = damagedCircuits[k];
    // Marked before the search below, which would otherwise find this circuit again. If circuit 2
    // is dropped first, the search returns 1 and the hint points there; once 1 follows, it returns
    // 0 and the plate's trip begins.
    circuit->setOpacity(kUsed);
    circuit->runAction(act::seq(act::moveTo(0.3f, plateCircuits[k]->getPosition()), act::hide()));
    plateCircuits[k]->runAction(act::seq(act::wait(0.3f), act::show()));
    if (firstWithMark(damagedCircuits) != 0) {
        damagedCircuitHint(0.3f);
        return;
    }
    plateTrip(plate, kPlateSpot, 0.5f,
              [this] {
                  step = kNewCircuits;
                  levelkit::playOnce("Put new circuits.mp3");
                  newCircuitHint(0.3f);
              },
              {plateCircuits[1], plateCircuits[2]});
    for (int n = 1; n <= 3; ++n)
        newCircuits[n]->runAction(
            act::seq(act::wait(2.5f), act::moveTo(1.f, pt(kTraySpots[n - 1]))));
}

void ComputerTask::putCircuit(int k) {
    levelkit::playLater(room().background, 0.3f, "put_pick_items.mp3");
    Sprite* circuit = newCircuits[k];
    circuit->setOpacity(kUsed);
    // Only hidden, not shrunk or parked: the first new circuit stays at its place as the drop
    // target for the soldering tool.
    circuit->runAction(act::seq(act::moveTo(0.3f, circuitPlaces[k]->getPosition()), act::hide()));
    circuitPlaces[k]->runAction(act::seq(act::wait(0.3f), act::show()));
    if (firstNewCircuit() != 0) {
        newCircuitHint(0.3f);
        return;
    }
    plateTrip(plate, kPlateSpot, 0.5f, [this] { step = kSoldering; });
    solderingTool->runAction(act::seq(act::wait(2.5f), act::moveTo(1.f, pt(kSolderingToolSpot)),
                                      act::call([this] { solderHint(); })));
}

// Times count from the drop. The tool needs 0.3 s to the first point and 1 s for each of the other
// seven, so it is done at 7.3 s and faded out at 7.8 s. The cover goes back from 8 to 9 s, the
// plate and its screws move to their spots from 9 to 10 s, and then the rings show and step 5
// begins.
void ComputerTask::solder() {
    solderingTool->setOpacity(kUsed);
    level().playWorkSound(kSolderingSound);
    std::vector<engine::FiniteTimeAction*> run{act::moveTo(0.3f, pt(kSolderingPoints[0]))};
    for (int p = 1; p < 8; ++p) {
        run.push_back(act::wait(0.5f));
        run.push_back(act::moveTo(0.5f, pt(kSolderingPoints[p])));
    }
    run.push_back(act::fadeOut(0.5f));
    run.push_back(act::scaleTo(0.f, 0.f));
    solderingTool->runAction(act::seq(std::move(run)));
    cover->runAction(act::seq(act::wait(8.f), act::backIn(act::moveTo(1.f, pt(kCoverSpot)))));
    plate->runAction(act::seq(act::wait(9.f), act::moveTo(1.f, pt(kPlateSpot)), act::call([this] {
                                  step = kScrewsBack;
                                  handHint(0.3f, plateScrews[1], caseScrews[1]);
                                  levelkit::playOnce("Arrange all screws.mp3");
                              })));
    for (int i = 1; i <= 4; ++i) {
        plateScrews[i]->runAction(
            act::seq(act::wait(9.f), act::moveTo(1.f, pt(kPlateScrewSpots[i - 1]))));
        screwRings[i]->runAction(act::seq(act::wait(10.f), act::show()));
    }
}

// Any screw fits any hole: k says which screw flies, hole says where it goes and which ring is put
// out. At 0.3 s the flying screw is hidden and the case screw shown at the same spot.
void ComputerTask::putScrewBack(int k, int hole) {
    screwRings[hole]->setVisible(false);
    levelkit::playLater(room().background, 0.3f, "put_pick_items.mp3");
    Sprite* screw = plateScrews[k];
    screw->setOpacity(kUsed);
    screw->runAction(act::seq(act::moveTo(0.3f, caseScrews[hole]->getPosition()), act::hide(),
                              act::scaleTo(0.f, 0.f)));
    caseScrews[hole]->runAction(act::seq(act::wait(0.3f), act::show()));
    // Progress goes by the plate screws, not by the holes: the task moves on once all four carry
    // the used mark.
    for (Sprite* s : plateScrews)
        if (s->getOpacity() != kUsed) return;
    plateTrip(plate, kPlateSpot, 0.3f, [this] { step = kTighten; });
    screwdriver->runAction(act::seq(act::wait(2.3f), act::moveTo(1.f, pt(kScrewdriverSpot)),
                                    act::call([this] { screwdriverHint(); })));
}

// Step 7: the case closes at once and the monitor starts up.
void ComputerTask::closeCase() {
    level().tapSound();
    hint().HideHandHint();
    cover->setOpacity(kUsed);
    inside->setScale(0.f);
    startMessage->setVisible(true);
    // The first message stays for 2 s and the second for 2 s more. The screen appears at 4 s,
    // together with the step burst set in kEnd, which leaves 3 s to see it before the close.
    startMessage->runAction(act::seq(
        act::wait(2.f), act::call([this] { startMessage->setTexture("TRComputer_StartMsg2.png"); }),
        act::wait(2.f), act::hide()));
    screen->runAction(act::seq(act::wait(4.f), act::show()));
    end(kEnd);
}

}  // namespace third_room_repair
