/*
 * Runs the skateboard repair as five steps, each with a drag rule that is set up once in build().
 * A hit handler marks the piece as used, starts its animation and, once both pieces of a pair are
 * used, brings in the tools or parts for the next step. The step number changes in a callback at
 * the end of that entry, so new pieces cannot be taken while they are still sliding in. Opacity
 * doubles as state: kAvailable and kUsed separate work to do from work done, and both the guards
 * and the hints read it. The waits of parallel actions are matched to each other, so changing one
 * duration means checking the others.
 */
#include "levels/repair/garage_repair/SkateboardTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/FrameAnimation.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"
#include "services/Hint.h"

namespace garage_repair {
namespace {

using engine::Vec2;
using levelkit::HandPoint;
using levelkit::kAvailable;  // a piece still to place, a nail or screw still to work
using levelkit::kUsed;       // a placed piece, a driven nail or screw

// These tables count from 0, while the Slots and the numbers handed to the drag callbacks count
// from 1, hence the `- 1` at each lookup.
constexpr Vec2 kLooseWheels[] = {{929, 139}, {185, 81}};
constexpr Vec2 kFittedWheels[] = {{661, 105}, {396, 107}};
constexpr Vec2 kFittedScrews[] = {{661, 105}, {394, 106}};
constexpr Vec2 kFittedNails[] = {{659, 86}, {394, 87}};
constexpr Vec2 kLooseScrews[] = {{804, 473}, {735, 471}};
constexpr Vec2 kLooseNails[] = {{784, 472}, {740, 471}};
constexpr Vec2 kBoardSpot{520, 235};
constexpr Vec2 kHammerRest{769, 496};
constexpr Vec2 kScrewdriverRest{762, 485};
constexpr Vec2 kPlateHome{805, 446};
// Where the hammer itself is moved, not where the nail is: nail 1 stands at (659, 86) and its
// strike point is (784, 60). If a nail's spot moves, its strike point has to move with it.
constexpr Vec2 kStrikePoints[] = {{784, 60}, {519, 63}};
constexpr Vec2 kWorkPoints[] = {{758, 134}, {491, 135}};

constexpr const char* kWheel = "GR_PopSkatWheel.png";
constexpr const char* kScrew = "GR_PopSkatScrew.png";
constexpr const char* kNail = "GR_PopSkatPipe1.png";
constexpr const char* kHammer = "GR_PopSkatHammer1.png";
constexpr const char* kHammerRaised = "GR_PopSkatHammer2.png";

constexpr float kSnap = 0.3f;  // a piece flying into its slot
constexpr float kHintDelay = 0.5f;
// Just after the struck nail disappears at 2.2 s, so the hand does not point at the next nail
// during the swings.
constexpr float kNextHammerHint = 2.3f;
// 0.2 s to the screw, 1.8 s of sound and 0.5 s back to rest make 2.5 s, so the next hint finds the
// screwdriver home.
constexpr float kNextScrewdriverHint = 2.5f;

// The hammer: onto the strike point, two swings, back to rest.
constexpr float kToStrike = 0.2f, kSwing = 0.5f, kSwingAngle = -10.f, kHammerHome = 0.5f;
// The bangs fall at 1.2 s and 2.2 s, the ends of the two downward swings: 0.2 + 0.5 + 0.5 = 1.2,
// and another 0.5 + 0.5 gives 2.2.
constexpr float kHammerSounds[] = {1.2f, 1.f};  // waits before each "hammer_metal.mp3"
// The move to the nail and four half swings: 0.2 + 4 * 0.5 = 2.2 s.
constexpr float kNailDrivenIn = 2.2f;
// The fade runs from 1.9 s to 2.4 s, so after the last nail the hammer is gone before its way home
// ends at 2.7 s.
constexpr float kHammerFadesAfter = 1.9f, kHammerFade = 0.5f;
// kNailDrivenIn plus one kPlateMove (2.2 + 1 = 3.2): the screws start in as the plate turns back
// from its trip out.
constexpr float kScrewsArrive = 3.2f;

// The screwdriver: onto the work point, its frames, back to rest.
const levelkit::Frames kScrewing{
    {"GR_PopSkatDismiss3.png", "GR_PopSkatDismiss2.png", "GR_PopSkatDismiss1.png"}, 0.2f, 3};
constexpr float kToScrew = 0.2f, kScrewdriverHome = 0.5f;
// The wait equals kToScrew, so the sound starts as the screwdriver reaches the screw.
constexpr float kScrewSoundAfter = 0.2f, kScrewSoundLength = 1.8f;
constexpr levelkit::WorkSoundRow kScrewSound{"screw.mp3", kScrewSoundLength};
constexpr float kScrewdriverFadesAfter = 1.5f, kScrewdriverFade = 0.3f;
// With the 1 s of kPlateMove the plate is gone at 3.5 s, the same moment as kLastReset.
constexpr float kPlateLeavesAfter = 2.5f;

// The plate: in with the nails, and a trip out and back before each step.
constexpr float kPlateMove = 1.f;
constexpr float kNailsArrive = 0.3f;  // the plate and the nails wait, then move in
// kSnap plus one kPlateMove (0.3 + 1 = 1.3): the tool slides in together with the returning plate.
constexpr float kToolArrives = 1.3f;  // the hammer and the screwdriver wait, then move in

// The work sound is stopped once more as the task ends; by an action, so
// that it does not stand in for the one-shot stop after the clip's length.
constexpr float kLastReset = 3.5f;

constexpr auto kEnd = levelkit::TaskEnd::afterClose(4.5f).burst(3.5f);

// Gives the lowest number whose opacity matches exactly, or 0 when there is none. Callers use the
// 0 as false, so a hint with nothing left to point at is simply not shown.
int firstAt(const levelkit::Slots<engine::Sprite*, 2>& pieces, int opacity) {
    for (int i = 1; i <= 2; ++i)
        if (pieces[i]->getOpacity() == opacity) return i;
    return 0;
}

bool allAt(const levelkit::Slots<engine::Sprite*, 2>& pieces, int opacity) {
    return pieces[1]->getOpacity() == opacity && pieces[2]->getOpacity() == opacity;
}

// A pair piece flies onto `onto` and hides; `slot` shows as it arrives.
void snap(engine::Sprite* piece, Vec2 onto, engine::Sprite* slot) {
    // Marked before the flight starts, so the checks and hints made right after this call already
    // count the piece as placed.
    piece->setOpacity(kUsed);
    piece->runAction(act::seq(act::moveTo(kSnap, onto), act::hide()));
    // The wait equals the flight time, so the fixed picture replaces the flying one without a gap.
    slot->runAction(act::seq(act::wait(kSnap), act::show()));
}

}  // namespace

// Lays out all pieces at once, including those of later steps, which wait beside the board, and
// then declares the rules for the five steps. Pieces added later at the same depth are drawn on
// top, so the order of the add() calls matters.
bool SkateboardTask::build() {
    setOpening({"fix the skates.mp3", 0.f, nullptr});
    add("GR_PopSkatBG.png", {512, 384});
    // A parked piece is shifted from its resting spot, so that a later moveTo() to that spot
    // slides it in.
    const auto parked = [this](Vec2 design) { return offBoard(design, kParkShift); };
    for (int i = 1; i <= 2; ++i) {
        looseWheels[i] = add(kWheel, kLooseWheels[i - 1]);
        fittedWheels[i] = add(kWheel, kFittedWheels[i - 1]);
        // Hidden, but already in use: the fitted pieces are the drop targets and the ends of the
        // hints. Being hidden leaves the opacity alone, so it can still carry the state.
        fittedWheels[i]->setVisible(false);
        fittedScrews[i] = add(kScrew, kFittedScrews[i - 1], 1);
        fittedScrews[i]->setVisible(false);
        fittedNails[i] = add(kNail, kFittedNails[i - 1], 1);
        fittedNails[i]->setVisible(false);
    }
    // Added after the wheels, so the board covers them; the screws and nails are at depth 1 and
    // stay in front of it.
    add("GR_PopSkat.png", kBoardSpot);
    hammer = add(kHammer, kHammerRest, 1);
    hammer->setPosition(parked(kHammerRest));
    screwdriver = add("GR_PopSkatDismiss1.png", kScrewdriverRest, 1);
    screwdriver->setPosition(parked(kScrewdriverRest));
    plate = add("WashingPop_Plate.png", kPlateHome);
    plate->setPosition(parked(kPlateHome));
    for (int k = 1; k <= 2; ++k) {
        looseScrews[k] = add(kScrew, kLooseScrews[k - 1], 1);
        looseScrews[k]->setPosition(parked(kLooseScrews[k - 1]));
        looseNails[k] = add(kNail, kLooseNails[k - 1], 1);
        looseNails[k]->setPosition(parked(kLooseNails[k - 1]));
    }

    // Step 0: each wheel fits only the slot of its own number.
    drag(0, {looseWheels[1], looseWheels[2]})
        .mark(kAvailable)
        .onto({fittedWheels[1], fittedWheels[2]}, [](int wheel, int slot) { return wheel == slot; })
        .hit([this](int i, int) { fitWheel(i); })
        .missedWhenBack([this](int) { wheelHint(); });
    // Step 1: a nail dropped on either slot goes into its own.
    drag(1, {looseNails[1], looseNails[2]})
        .mark(kAvailable)
        .onto({fittedNails[1], fittedNails[2]})
        .hit([this](int i, int) { placeNail(i); })
        .missedWhenBack([this](int) { nailHint(false); });
    // Step 2: the hammer on a nail not yet driven. Once both are driven the
    // hammer is spent and is not taken again.
    drag(2, {hammer})
        .mark(kAvailable)
        .when([this](int) { return firstAt(fittedNails, kAvailable) != 0; })
        .picked([this](int) { hammer->setTexture(kHammerRaised); })
        .onto({fittedNails[1], fittedNails[2]},
              [this](int, int nail) { return fittedNails[nail]->getOpacity() == kAvailable; })
        .hit([this](int, int nail) { strike(nail); })
        .missedWhenBack([this](int) {
            // Undoes the raised picture set on pick-up. After a hit, strike() does this itself at
            // the end of the swings.
            hammer->setTexture(kHammer);
            hammerHint(kNextHammerHint);
        });
    // Step 3: the screws, as the nails.
    drag(3, {looseScrews[1], looseScrews[2]})
        .mark(kAvailable)
        .onto({fittedScrews[1], fittedScrews[2]})
        .hit([this](int i, int) { placeScrew(i); })
        .missedWhenBack([this](int) { screwHint(); });
    // Step 4: the screwdriver on a screw not yet tightened, as the hammer.
    drag(4, {screwdriver})
        .mark(kAvailable)
        .when([this](int) { return firstAt(fittedScrews, kAvailable) != 0; })
        .onto({fittedScrews[1], fittedScrews[2]},
              [this](int, int screw) { return fittedScrews[screw]->getOpacity() == kAvailable; })
        .hit([this](int, int screw) { drive(screw); })
        .missedWhenBack([this](int) { screwdriverHint(kHintDelay); });
    return true;
}

void SkateboardTask::showOpeningHint() {
    wheelHint();
}

void SkateboardTask::showRepaired() {
    roomObject()->setTexture("GR_Skating2.png");
}

void SkateboardTask::wheelHint() {
    if (const int i = firstAt(looseWheels, kAvailable))
        handHint(kHintDelay, looseWheels[i], fittedWheels[i]);
}

// With `fromRest` the hand starts at the nail's resting spot from the table, otherwise at the
// nail's present position. startNails() passes true because the plate's callback comes at the
// moment the nails are only just arriving.
void SkateboardTask::nailHint(bool fromRest) {
    if (const int i = firstAt(looseNails, kAvailable))
        handHint(kHintDelay,
                 fromRest ? HandPoint::onPiece(pt(kLooseNails[i - 1])) : HandPoint(looseNails[i]),
                 fittedNails[i]);
}

// Points from the rest spot and not from the hammer, because strike() asks for this hint while the
// hammer is still away at work.
void SkateboardTask::hammerHint(float delay) {
    if (const int i = firstAt(fittedNails, kAvailable))
        handHint(delay, HandPoint::onPiece(pt(kHammerRest)), fittedNails[i]);
}

void SkateboardTask::screwHint() {
    if (const int i = firstAt(looseScrews, kAvailable))
        handHint(kHintDelay, looseScrews[i], fittedScrews[i]);
}

// Starts at the rest spot for the same reason as hammerHint(): drive() calls it while the tool is
// in motion.
void SkateboardTask::screwdriverHint(float delay) {
    if (const int i = firstAt(fittedScrews, kAvailable))
        handHint(delay, HandPoint::onPiece(pt(kScrewdriverRest)), fittedScrews[i]);
}

// Snaps wheel `i` into its slot. After the first wheel it only hints at the other; after the
// second it sends in the plate and the nails, which wait and travel for the same time and so move
// as one.
void SkateboardTask::fitWheel(int i) {
    snap(looseWheels[i], fittedWheels[i]->getPosition(), fittedWheels[i]);
    level().putSoundLater(kSnap);
    if (!allAt(looseWheels, kUsed)) {
        wheelHint();
        return;
    }
    // Step 1 begins in this callback, 0.3 + 1 = 1.3 s later. Until then step 0 stays current, but
    // both wheels are used and fail its kAvailable mark.
    plate->runAction(act::seq(act::wait(kNailsArrive), act::moveTo(kPlateMove, pt(kPlateHome)),
                              act::call([this] { startNails(); })));
    for (int k = 1; k <= 2; ++k)
        looseNails[k]->runAction(
            act::seq(act::wait(kNailsArrive), act::moveTo(kPlateMove, pt(kLooseNails[k - 1]))));
}

void SkateboardTask::startNails() {
    step = 1;
    levelkit::playOnce("attach new nails.mp3");
    nailHint(true);
}

// Whichever slot the child chose, nail `i` fills slot `i`. After the second nail the plate makes
// its trip and the hammer comes in.
void SkateboardTask::placeNail(int i) {
    level().putSoundLater(kSnap);
    snap(looseNails[i], fittedWheels[i]->getPosition(), fittedNails[i]);
    if (!allAt(looseNails, kUsed)) {
        nailHint(false);
        return;
    }
    levelkit::plateTrip(plate, pt(kPlateHome), {kSnap, kParkShift, kPlateMove, 0.f},
                        [this] { startHammer(); });
    hammer->runAction(act::seq(act::wait(kToolArrives), act::moveTo(kPlateMove, pt(kHammerRest))));
}

void SkateboardTask::startHammer() {
    step = 2;
    levelkit::playOnce("fix the nails with hammer.mp3");
    hammerHint(kHintDelay);
}

// Plays one hammer job on a nail: swings, sounds and the nail's disappearance run side by side on
// three nodes and are matched only by their times. After the second nail the hammer fades out and
// the screws are brought in.
void SkateboardTask::strike(int nail) {
    hammer->runAction(act::seq(act::moveTo(kToStrike, pt(kStrikePoints[nail - 1])),
                               act::rotateTo(kSwing, kSwingAngle), act::rotateTo(kSwing, 0.f),
                               act::rotateTo(kSwing, kSwingAngle), act::rotateTo(kSwing, 0.f),
                               act::moveTo(kHammerHome, pt(kHammerRest)),
                               act::call([this] { hammer->setTexture(kHammer); })));
    const auto bang = [] { levelkit::playOnce("hammer_metal.mp3"); };
    room().background->runAction(act::seq(act::wait(kHammerSounds[0]), act::call(bang),
                                          act::wait(kHammerSounds[1]), act::call(bang)));
    // Set at the start of the swings, not at the end: the hammer rule and hammerHint() then skip
    // this nail at once, while it stays in sight until 2.2 s.
    fittedNails[nail]->setOpacity(kUsed);
    fittedNails[nail]->runAction(act::seq(act::wait(kNailDrivenIn), act::hide()));
    if (!allAt(fittedNails, kUsed)) {
        hammerHint(kNextHammerHint);
        return;
    }
    levelkit::vanish(hammer, kHammerFade, kHammerFadesAfter);
    levelkit::plateTrip(plate, pt(kPlateHome), {kNailDrivenIn, kParkShift, kPlateMove, 0.f},
                        [this] { startScrews(); });
    for (int k = 1; k <= 2; ++k)
        looseScrews[k]->runAction(
            act::seq(act::wait(kScrewsArrive), act::moveTo(kPlateMove, pt(kLooseScrews[k - 1]))));
}

void SkateboardTask::startScrews() {
    step = 3;
    levelkit::playOnce("fix all screws.mp3");
    screwHint();
}

// Works like placeNail(), with the screwdriver as the tool that follows.
void SkateboardTask::placeScrew(int i) {
    level().putSoundLater(kSnap);
    snap(looseScrews[i], fittedScrews[i]->getPosition(), fittedScrews[i]);
    if (!allAt(looseScrews, kUsed)) {
        screwHint();
        return;
    }
    levelkit::plateTrip(plate, pt(kPlateHome), {kSnap, kParkShift, kPlateMove, 0.f},
                        [this] { startScrewdriver(); });
    screwdriver->runAction(
        act::seq(act::wait(kToolArrives), act::moveTo(kPlateMove, pt(kScrewdriverRest))));
}

// Plays no voice line, unlike the starts of the nail, hammer and screw steps.
void SkateboardTask::startScrewdriver() {
    step = 4;
    screwdriverHint(kHintDelay);
}

// Plays one screwdriver job. The first screw leads to a hint for the other; the second sends the
// tool and the plate away and ends the task.
void SkateboardTask::drive(int screw) {
    room().background->runAction(act::seq(act::wait(kScrewSoundAfter),
                                          act::call([this] { level().playWorkSound(kScrewSound); }),
                                          act::wait(kScrewSoundLength)));
    screwdriver->runAction(
        levelkit::toolAtWork(pt(kWorkPoints[screw - 1]), kToScrew, kScrewing,
                             {act::moveTo(kScrewdriverHome, pt(kScrewdriverRest))}));
    // As with the nails, the mark comes first, so that neither the rule nor the hint picks this
    // screw again. The screw itself stays in view.
    fittedScrews[screw]->setOpacity(kUsed);
    if (!allAt(fittedScrews, kUsed)) {
        screwdriverHint(kNextScrewdriverHint);
        return;
    }
    levelkit::vanish(screwdriver, kScrewdriverFade, kScrewdriverFadesAfter);
    // The step becomes 5 once the plate has left, a number for which build() declares no rule.
    plate->runAction(act::seq(act::wait(kPlateLeavesAfter),
                              act::moveTo(kPlateMove, offBoard(kPlateHome, kParkShift)),
                              act::call([this] { step += 1; })));
    runAction(act::seq(act::wait(kLastReset), act::call([this] { level().resetSnd(); })));
    finish(kEnd);
}

}  // namespace garage_repair
