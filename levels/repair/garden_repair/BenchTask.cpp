/*
 * Repairs the bench: old planks go into the bin, one new plank sprite fills both gaps in turn, and
 * then the screw step inherited from ScrewTask takes over. build() hands ScrewTask its pictures
 * and spots and declares the two plank rules; binPlank() and fitPlank() move the task on when
 * their last piece is done. Old planks keep their state in their opacity, while gaps use both
 * opacity, for what is seen, and gapFilled, which is set as soon as a plank is dropped. Several
 * waits are sums of other animations, so the durations belong together.
 */
#include "levels/repair/garden_repair/BenchTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/InputLock.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"
#include "levels/repair/GardenRepair.h"

namespace garden_repair {
namespace {

using engine::Vec2;

// An old plank is 255 in the bench and 250 once thrown away. A gap is
// unseen (0), shown translucent while the new plank is carried, and fully
// opaque once it holds a plank.
constexpr int kInBench = levelkit::kAvailable;
constexpr int kBinned = levelkit::kUsed;
constexpr int kGapShown = levelkit::kTranslucent;
constexpr int kGapHolds = levelkit::kAvailable;

constexpr levelkit::PictureAt kBackground{"GnR_PopBenchBG.png", {512, 384}};
// Spots marked as lowered go through benchPt(), those marked as raised through trayPt().
constexpr Vec2 kFrameSpot{506, 361};  // lowered
constexpr Vec2 kPlankSpots[BenchTask::kPlanks] = {{303, 436}, {692, 472}, {492, 192}, {512, 293}};
constexpr const char* kBrokenPlanks[2] = {"GnR_PopBenchWoodBroke1.png",
                                          "GnR_PopBenchWoodBroke2.png"};
constexpr Vec2 kGapSpots[BenchTask::kGaps] = {{507, 428}, {503, 362}};  // lowered
constexpr Vec2 kHoleScrewSpots[BenchTask::kScrews] = {
    {228, 420}, {777, 417}, {224, 352}, {773, 350}};  // lowered
constexpr Vec2 kHoleSpots[BenchTask::kScrews] = {
    {226, 435}, {777, 435}, {224, 366}, {775, 367}};  // lowered
constexpr Vec2 kDriverSpots[BenchTask::kScrews] = {
    {324, 442}, {874, 439}, {323, 376}, {872, 375}};  // lowered
constexpr Vec2 kTraySpots[BenchTask::kScrews] = {
    {646, 90}, {701, 79}, {754, 93}, {811, 80}};  // raised
constexpr Vec2 kPlateSpot{780, 66};               // raised
constexpr Vec2 kDriverSpot{734, 103};             // raised
constexpr Vec2 kBinSpot{933, 493};
constexpr levelkit::PictureAt kBinCover{"GnR_GatePop_Cover.png", {916, 582}};
constexpr Vec2 kNewPlankSpot{519, 523};
// Both the parking place before the first use and the place the plank jumps to after filling a
// gap.
constexpr float kNewPlankAway = 1000.f;  // unscaled
constexpr int kTopZ = 2, kInBinZ = 1;

// An old plank into the bin: smaller, over the bin, turned, behind the
// bin's front, down into it.
constexpr float kInBinScale = 0.8f;
constexpr Vec2 kOverBin{936, 687}, kIntoBin{936, 391};
constexpr float kLock = 0.3f, kToBin = 0.3f, kTurn = 0.2f, kTurnTo = 100.f, kDown = 0.5f;
// The wait equals a plank's whole fall, 0.3 + 0.2 + 0.5 = 1 s, so the bins do not leave before the
// last plank is inside.
constexpr float kBinsWait = 1.f, kBinsLeave = 1.f;
// The wait covers kBinsWait and kBinsLeave (1 + 1 = 2 s): the new plank enters once the bins are
// gone.
constexpr float kNewPlankWaits = 2.f, kNewPlankComes = 1.f;
constexpr float kNextPlankHint = 0.5f;
// kBackForGap must stay longer than kSnap, because both start together on the same sprite and the
// plank has to reach the gap and be moved away before it sets out again.
constexpr float kSnap = 0.3f, kBackForGap = 0.5f, kScrewVoiceAfter = 3.f, kScrewsAfter = 0.3f;

constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(4.f).burst(3.f);

}  // namespace

BenchTask::BenchTask(Sprite* benchObject) {
    setRoomObjects({benchObject});
    setTapArea({707, 393, 238, 112});
    setDonePicture("GnRBench2.png");
}

// Fills the tray description, adds the pieces from back to front and then declares the rules. The
// arrays of spots count from 0, the piece slots from 1.
bool BenchTask::build() {
    setOpening({"fix the bench.mp3", 1.6f, "drag and drop broken part into bin.mp3"});
    ScrewTray tray{"GnR_PopBenchScrew1.png",
                   "GnR_PopBenchScrew2.png",
                   trayPt(kPlateSpot),
                   trayPt(kDriverSpot),
                   {},
                   {},
                   {},
                   {},
                   false};
    for (int i = 0; i < kScrews; ++i) {
        tray.traySpots.push_back(trayPt(kTraySpots[i]));
        tray.holeScrews.push_back(benchPt(kHoleScrewSpots[i]));
        tray.holeSpots.push_back(benchPt(kHoleSpots[i]));
        tray.driverSpots.push_back(benchPt(kDriverSpots[i]));
    }
    setTray(std::move(tray));

    add(kBackground);
    add("GnR_PopBench.png", {0, 0})->setPosition(benchPt(kFrameSpot));
    std::vector<engine::Node*> planks;
    for (int i = 1; i <= kPlanks; ++i) {
        benchPlanks[i] = add("GnR_PopBenchWoodOld.png", {0, 0});
        benchPlanks[i]->setPosition(benchPt(kPlankSpots[i - 1]));
        // Only the first two planks look broken; the others keep the old-wood picture.
        if (i <= 2) benchPlanks[i]->setTexture(kBrokenPlanks[i - 1]);
        benchPlanks[i]->setOpacity(kInBench);
        planks.push_back(benchPlanks[i]);
    }
    std::vector<engine::Node*> gaps;
    for (int i = 1; i <= kGaps; ++i) {
        newPlankSlots[i] = add("GnR_PopBenchWood.png", {0, 0});
        newPlankSlots[i]->setPosition(benchPt(kGapSpots[i - 1]));
        // Transparent rather than invisible, because the opacity tells the rules below whether the
        // gap is unseen, offered or filled.
        newPlankSlots[i]->setOpacity(0);
        gaps.push_back(newPlankSlots[i]);
    }
    for (int i = 1; i <= kScrews; ++i) addHoleScrew(i);
    addPlate();
    for (int i = 1; i <= kScrews; ++i) addTrayScrew(i);
    addScrewdriver();
    benchBins[1] = add("GnR_GatePop_Bin1.png", kBinSpot);
    // The front of the bin has its own sprite at a higher depth, which leaves room for a falling
    // plank between front and back.
    benchBins[2] = add("GnR_GatePop_Bin2.png", kBinSpot, kTopZ);
    benchBinCover = add(kBinCover);
    // An unseen drop target for the old planks and the end point of their hint.
    benchBinCover->setVisible(false);
    newPlank = add("GnR_PopBenchWood.png", kNewPlankSpot);
    newPlank->setPosition(offBoard(kNewPlankSpot, kNewPlankAway));

    // Step 0: old planks 1 to 3 into the bin, held over the bin's front.
    drag(0, planks)
        .first(kOldPlanks)
        .mark(kInBench)
        .raise(kTopZ)
        .lowerOnMiss()
        .onto(benchBinCover)
        .hit([this](int n, int) { binPlank(n); })
        .missedWhenBack([this](int) { oldPlankHint(kNextPlankHint); });
    // Step 1: the new plank into the first open gap it meets; not while it
    // glides into a gap or comes back for the second.
    drag(1, {newPlank})
        .idle()
        .picked([this](int) {
            // Shows all gaps still to fill while the plank is held; one that holds a plank keeps
            // its full opacity.
            for (Sprite* gap : newPlankSlots)
                if (gap->getOpacity() != kGapHolds) gap->setOpacity(kGapShown);
        })
        .onto(gaps,
              [this](int, int gap) {
                  // gapFilled covers the 0.3 s in which a plank is still gliding in and the
                  // opacity does not yet say so.
                  return !gapFilled[gap] && newPlankSlots[gap]->getOpacity() != kGapHolds;
              })
        .hit([this](int, int gap) { fitPlank(gap); })
        .missed([this](int) {
            for (Sprite* gap : newPlankSlots)
                if (gap->getOpacity() != kGapHolds) gap->setOpacity(0);
        })
        .missedWhenBack([this](int) { plankHint(); });
    // The rules for the screws come from ScrewTask, which works from the tray set above.
    screwRules();
    return true;
}

void BenchTask::showOpeningHint() {
    handHint(0.5f, benchPlanks[1], benchBinCover);
}

void BenchTask::allDriven() {
    end(kEnd);
}

// Points at the lowest-numbered old plank still in the bench and shows nothing when none is left.
void BenchTask::oldPlankHint(float delay) {
    for (int i = 1; i <= kOldPlanks; ++i)
        if (benchPlanks[i]->getOpacity() == kInBench)
            return handHint(delay, benchPlanks[i], benchBinCover);
}

// Drops plank `n` into the bin. While other old planks remain it only hints at the next; after the
// last one it clears the bins away and brings in the new plank, and step 1 begins when that has
// arrived.
void BenchTask::binPlank(int n) {
    levelkit::holdInput(room().background, kLock, [] { levelkit::playOnce("trash_garbage.mp3"); });
    Sprite* plank = benchPlanks[n];
    // The board's factors must be multiplied in, since setScale() replaces the scale instead of
    // adding to it.
    plank->setScale(kInBinScale * level().board().sx, kInBinScale * level().board().sy);
    // Marked at once, so that the loop below and the drag rule no longer count this plank,
    // although it is still in the air.
    plank->setOpacity(kBinned);
    plank->runAction(
        act::seq(act::moveTo(kToBin, pt(kOverBin)), act::rotateTo(kTurn, kTurnTo),
                 act::call([plank] { plank->setLocalZOrder(kInBinZ); }),
                 act::together(act::moveTo(kDown, pt(kIntoBin)), act::scaleTo(kDown, 0.f))));
    for (int i = 1; i <= kOldPlanks; ++i)
        if (benchPlanks[i]->getOpacity() != kBinned) return oldPlankHint(kNextPlankHint);
    for (Sprite* bin : benchBins)
        bin->runAction(act::seq(
            act::wait(kBinsWait),
            act::backIn(act::moveTo(kBinsLeave, offBoard(kBinSpot, GardenRepair::kOffBoard)))));
    newPlank->runAction(act::seq(act::wait(kNewPlankWaits),
                                 act::backOut(act::moveTo(kNewPlankComes, pt(kNewPlankSpot))),
                                 act::call([this] {
                                     step = 1;
                                     levelkit::playOnce("put new wood strips.mp3");
                                     plankHint();
                                 })));
}

// Returns 0 when both gaps are taken. It reads gapFilled and not the opacity, which lags behind by
// the length of the snap.
int BenchTask::firstOpenGap() const {
    for (int i = 1; i <= kGaps; ++i)
        if (!gapFilled[i]) return i;
    return 0;
}

void BenchTask::plankHint() {
    if (const int gap = firstOpenGap()) handHint(0.f, newPlank, newPlankSlots[gap]);
}

// Fills one gap. The same plank sprite is used again: it glides in, hides, jumps off the board and
// is shown there, while the gap's own picture takes its place.
void BenchTask::fitPlank(int gap) {
    levelkit::holdInput(room().background, kSnap, [] { levelkit::playOnce("wood_put.mp3"); });
    gapFilled[gap] = true;
    // The other gap was lit for the drag and goes dark again; the chosen one stays translucent
    // until the plank lands.
    for (int i = 1; i <= kGaps; ++i)
        if (!gapFilled[i]) newPlankSlots[i]->setOpacity(0);
    const Vec2 away = offBoard(kNewPlankSpot, kNewPlankAway);
    newPlank->runAction(act::seq(act::backIn(act::moveTo(kSnap, newPlankSlots[gap]->getPosition())),
                                 act::hide(), act::place(away), act::show()));
    Sprite* slot = newPlankSlots[gap];
    // Turns the gap opaque at 0.3 s, just as the moving plank hides.
    slot->runAction(act::seq(act::wait(kSnap), act::call([slot] { slot->setOpacity(kGapHolds); })));
    if (firstOpenGap() != 0) {
        // Sets out at 0.5 s, when the plank has been off the board for 0.2 s, and arrives at 1.5
        // s, when the hint follows.
        newPlank->runAction(act::seq(act::wait(kBackForGap),
                                     act::backOut(act::moveTo(kNewPlankComes, pt(kNewPlankSpot))),
                                     act::call([this] { plankHint(); })));
        return;
    }
    // The step changes straight away, so the new plank cannot be taken again; the tray follows 0.3
    // s later, when the last plank has landed.
    step = kScrewStep;
    screwTrayIn = true;
    levelkit::playLater(newPlank, kScrewVoiceAfter, "fix all screws.mp3");
    scheduleOnce(&ScrewTask::screwTrayEntry, kScrewsAfter);
}

}  // namespace garden_repair
