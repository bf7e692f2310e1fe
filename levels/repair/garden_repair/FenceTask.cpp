/*
 * Plays the fence popup as a chain of drags in which the opacity of a piece also records its
 * state. Each drop starts an animation, and the callback at its end moves fenceStick or step on,
 * so the nail and hammer rules open only when their pieces have arrived. Sticks loop through
 * placeStick and stickInSlot until the fifth, which brings in the plate; the second placeNail
 * brings in the hammer; the strike that leaves no nail unstruck calls end. Pieces that move side
 * by side run on separate timers, so their delays have to be changed together.
 */
#include "levels/repair/garden_repair/FenceTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/FrameAnimation.h"
#include "levels/kit/InputLock.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"
#include "levels/repair/GardenRepair.h"

namespace garden_repair {
namespace {

using engine::Vec2;

// A nail slot: free and unseen, shown translucent while a nail is carried,
// the nail landing, the nail in, the nail struck.
constexpr int kFree = 0;
constexpr int kShownFree = levelkit::kTranslucent;
// A hole with a landing nail is above the translucent range, so it no longer counts as free, yet
// it is not kNailIn either, so the hammer cannot hit it.
constexpr int kLanding = levelkit::kUsed;
constexpr int kNailIn = levelkit::kAvailable;
constexpr int kStruck = levelkit::kWorked;
constexpr int kSlotShown = levelkit::kTranslucent;  // a stick's outline
constexpr float kPlateAway = 800.f;                 // unscaled

constexpr levelkit::PictureAt kBackground{"GnR_FencePopBG.png", {512, 384}};
constexpr levelkit::PictureAt kFenceFrame{"GnR_FencePop.png", {568, 150}};
constexpr const char* kStickPictures[FenceTask::kSticks] = {
    "GnR_FencePopStick1.png", "GnR_FencePopStick2.png", "GnR_FencePopStick3.png",
    "GnR_FencePopStick4.png", "GnR_FencePopStick4.png"};
constexpr Vec2 kStickSlotSpots[FenceTask::kSticks] = {
    {475, 192}, {587, 152}, {433, 101}, {399, 142}, {557, 147}};
constexpr int kStickSlotZ[FenceTask::kSticks] = {2, 0, 0, 2, 2};
constexpr Vec2 kStickSpots[FenceTask::kSticks] = {
    {797, 475}, {767, 498}, {832, 489}, {857, 502}, {859, 502}};
constexpr const char* kNailPicture = "GnR_FencePopScrew1.png";
constexpr const char* kStruckNailPicture = "GnR_FencePopScrew2.png";
constexpr Vec2 kHoleNailSpots[FenceTask::kNails] = {{391, 181}, {549, 184}};
constexpr Vec2 kTrayNailSpots[FenceTask::kNails] = {{689, 497}, {777, 498}};
constexpr Vec2 kNailSunkSpots[FenceTask::kNails] = {{391, 192}, {549, 196}};
constexpr Vec2 kHammerStrikeSpots[FenceTask::kNails] = {{516, 164}, {672, 165}};
constexpr Vec2 kFencePlateSpot{783, 474};
constexpr Vec2 kHammerRestSpot{746, 526};
constexpr const char* kHammerHeld = "GR_PopSkatHammer2.png";
constexpr const char* kHammerAtRest = "GR_PopSkatHammer1.png";
constexpr int kTopZ = 2;

constexpr float kSnap = 0.3f;
constexpr float kSlide = 1.f;
constexpr float kPlateWaits = 0.5f;
constexpr float kHammerWaits = 1.5f;
// A strike: the hammer swings twice over the nail, one knock a second.
constexpr float kStrikeLock = 0.2f, kKnockGap = 1.f;
constexpr float kToNail = 0.2f, kSwing = 0.5f, kSwingAngle = -10.f, kHammerBack = 0.5f;
// The nail changes with the second knock: the 0.2 s lock plus two gaps of 1 s make 2.2 s.
constexpr float kNailSinks = 2.2f, kNailFrame = 0.2f;
constexpr float kNextNailHint = 2.4f, kHammerMissHint = 0.5f;
constexpr float kHammerFade = 0.5f;

// Counted from the last strike, whose hammer needs 2.7 s to swing and return; a popup wait shorter
// than that would shrink the popup in mid-move.
constexpr auto kEnd = levelkit::TaskEnd::beforeShrink(3.5f).burst(2.f);

}  // namespace

FenceTask::FenceTask(Sprite* fenceObject) {
    setRoomObjects({fenceObject});
    setTapArea({712, 4, 107, 134});
    setDonePicture("GnRFence2.png");
}

bool FenceTask::build() {
    setOpening({"fix the fence.mp3", 1.6f, "arrange all fence parts.mp3"});
    add(kBackground);
    add(kFenceFrame, 1);
    std::vector<engine::Node*> stickNodes;
    // Slots count from 1 and the constant tables from 0, hence the i - 1. The drag handlers use
    // the numbers they get as Slots indices, so the nodes must be pushed in slot order.
    for (int i = 1; i <= kSticks; ++i) {
        stickSlots[i] = add(kStickPictures[i - 1], kStickSlotSpots[i - 1], kStickSlotZ[i - 1]);
        stickSlots[i]->setOpacity(kSlotShown);
        stickSlots[i]->setVisible(false);
        sticks[i] = add(kStickPictures[i - 1], kStickSpots[i - 1]);
        if (i > 1) sticks[i]->setPosition(offBoard(kStickSpots[i - 1], GardenRepair::kOffBoard));
        sticks[i]->setOpacity(levelkit::kAvailable);
        stickNodes.push_back(sticks[i]);
    }
    std::vector<engine::Node*> holes, nails;
    for (int i = 1; i <= kNails; ++i) {
        holeNails[i] = add(kNailPicture, kHoleNailSpots[i - 1], kTopZ);
        // An empty hole is made invisible by its opacity, not by setVisible, because the rules
        // read the opacity to tell whether the hole is free.
        holeNails[i]->setOpacity(kFree);
        holes.push_back(holeNails[i]);
    }
    fencePlate = add("WashingPop_Plate.png", kFencePlateSpot);
    // The tray nails get the same shift as the plate, so equal slides later bring them in as if
    // they lay on it.
    fencePlate->setPosition(offBoard(kFencePlateSpot, kPlateAway));
    hammer = add(kHammerHeld, kHammerRestSpot, kTopZ);
    hammer->setPosition(offBoard(kHammerRestSpot, kPlateAway));
    for (int i = 1; i <= kNails; ++i) {
        trayNails[i] = add(kNailPicture, kTrayNailSpots[i - 1], kTopZ);
        trayNails[i]->setPosition(offBoard(kTrayNailSpots[i - 1], kPlateAway));
        trayNails[i]->setOpacity(levelkit::kAvailable);
        nails.push_back(trayNails[i]);
    }

    // Step 0: only the stick in play, and not once it glides into its slot
    // (a second drop would count it twice and skip the next stick). A missed
    // drop sends it back to its own spot.
    drag(0, stickNodes)
        .when([this](int i) { return i == fenceStick && !stickPlaced[i]; })
        .picked([this](int i) {
            stickSlots[i]->setVisible(true);
            held.setStart(pt(kStickSpots[i - 1]));
        })
        .onto(std::vector<engine::Node*>(stickSlots.begin(), stickSlots.end()),
              [](int stick, int slot) { return stick == slot; })
        .hit([this](int i, int) { placeStick(i); })
        .missed([this](int i) { stickSlots[i]->setVisible(false); })
        .missedWhenBack([this](int i) { handHint(0.f, sticks[i], stickSlots[i]); });

    // Step 1: a nail from the plate into the first free hole it meets.
    drag(1, nails)
        .mark(levelkit::kAvailable)
        .picked([this](int) {
            for (Sprite* slot : holeNails)
                if (slot->getOpacity() <= levelkit::kTranslucentUpTo) slot->setOpacity(kShownFree);
        })
        .onto(holes,
              [this](int, int slot) {
                  return holeNails[slot]->getOpacity() <= levelkit::kTranslucentUpTo;
              })
        .hit([this](int nail, int slot) { placeNail(nail, slot); })
        .missed([this](int) {
            // Only free holes are hidden again. Without the check, a missed second nail would also
            // wipe out the first one, since its opacity is its state.
            for (Sprite* slot : holeNails)
                if (slot->getOpacity() <= levelkit::kTranslucentUpTo) slot->setOpacity(kFree);
        });

    // Step 2: the hammer onto a nail that is in.
    drag(2, {hammer})
        .picked([this](int) { hammer->setTexture(kHammerHeld); })
        .onto(holes, [this](int, int slot) { return holeNails[slot]->getOpacity() == kNailIn; })
        .hit([this](int, int slot) { strike(slot); })
        .missed([this](int) { hammer->setTexture(kHammerHeld); })
        .missedWhenBack([this](int) { hammerHint(kHammerMissHint, hammer->getPosition()); });
    return true;
}

void FenceTask::showOpeningHint() {
    handHint(0.5f, sticks[fenceStick], stickSlots[fenceStick]);
}

// The flag goes up before anything moves. fenceStick stays at n until stickInSlot runs 0.3 s
// later, so in between stickPlaced alone keeps this stick from being taken again.
void FenceTask::placeStick(int n) {
    stickPlaced[n] = true;
    levelkit::holdInput(room().background, kSnap, [] { levelkit::playOnce("wood_put.mp3"); });
    sticks[n]->runAction(act::seq(act::moveTo(kSnap, stickSlots[n]->getPosition()), act::hide(),
                                  act::scaleTo(0.f, 0.f)));
    Sprite* slot = stickSlots[n];
    slot->runAction(act::seq(act::wait(kSnap), act::call([this, slot] {
                                 slot->setOpacity(levelkit::kAvailable);
                                 stickInSlot();
                             })));
}

void FenceTask::stickInSlot() {
    if (fenceStick >= kSticks) {
        // After the fifth stick the plate waits 0.5 s and slides for 1 s, so step 1 opens at 1.5
        // s. The nails run the same wait and slide on their own, and so reach their spots as they
        // become ready to take. A change to one timing needs the other changed too.
        fencePlate->runAction(act::seq(act::wait(kPlateWaits),
                                       act::moveTo(kSlide, pt(kFencePlateSpot)), act::call([this] {
                                           step = 1;
                                           levelkit::playOnce("fix all screws.mp3");
                                       })));
        for (int i = 1; i <= kNails; ++i)
            trayNails[i]->runAction(
                act::seq(act::wait(kPlateWaits), act::moveTo(kSlide, pt(kTrayNailSpots[i - 1]))));
        return;
    }
    fenceStick += 1;
    const int next = fenceStick;
    // A glide: a stick taken on its way in comes back to its own spot.
    levelkit::glide(sticks[next], pt(kStickSpots[next - 1]), kSlide, 0.f,
                    [this, next] { handHint(0.f, sticks[next], stickSlots[next]); });
}

// Puts one nail into a hole and, with the last nail, brings in the hammer. The tray nail is marked
// used at once, which both bars a second pick and lets the loop below count it.
void FenceTask::placeNail(int nail, int slot) {
    level().putSoundLater();
    trayNails[nail]->setOpacity(levelkit::kUsed);
    holeNails[slot]->setOpacity(kLanding);
    // The outlines are otherwise put out only in the missed handler, so a hit has to clear the
    // other hole here.
    for (Sprite* other : holeNails)
        if (other != holeNails[slot] && other->getOpacity() <= levelkit::kTranslucentUpTo)
            other->setOpacity(kFree);
    trayNails[nail]->runAction(act::seq(act::moveTo(kSnap, holeNails[slot]->getPosition()),
                                        act::hide(), act::scaleTo(0.f, 0.f)));
    Sprite* hole = holeNails[slot];
    hole->runAction(act::seq(act::wait(kSnap), act::call([hole] { hole->setOpacity(kNailIn); })));
    // This counts nails dropped, not nails landed. The last one still glides for 0.3 s, which is
    // over well before step 2 opens at 2.5 s.
    for (const Sprite* n : trayNails)
        if (n->getOpacity() != levelkit::kUsed) return;
    const Vec2 away = offBoard(kFencePlateSpot, kPlateAway);
    // The plate leaves and comes back in 0.5 + 1 + 1 = 2.5 s. The hammer starts at 1.5 s, as the
    // plate turns round, and also arrives at 2.5 s, so the two come in together.
    fencePlate->runAction(act::seq(act::wait(kPlateWaits), act::moveTo(kSlide, away),
                                   act::moveTo(kSlide, pt(kFencePlateSpot))));
    hammer->runAction(act::seq(act::wait(kHammerWaits), act::moveTo(kSlide, pt(kHammerRestSpot)),
                               act::call([this] {
                                   step = 2;
                                   levelkit::playOnce("fix the nails with hammer.mp3");
                                   hammerHint(0.f, hammer->getPosition());
                               })));
}

// A result of 0 means that no nail is left, which cannot be mistaken for a slot because they count
// from 1.
int FenceTask::firstUnstruckSlot() const {
    for (int i = 1; i <= kNails; ++i)
        if (holeNails[i]->getOpacity() != kStruck) return i;
    return 0;
}

void FenceTask::hammerHint(float delay, Vec2 from) {
    if (const int k = firstUnstruckSlot())
        handHint(delay, levelkit::HandPoint::onPiece(from), holeNails[k]);
}

// The nail is marked struck before it visibly sinks: it stops being a target at once, and the
// check for the last nail further down already counts it.
void FenceTask::strike(int k) {
    Sprite* slot = holeNails[k];
    slot->setOpacity(kStruck);
    const auto knock = [] { levelkit::playOnce("hammer_metal.mp3"); };
    room().background->runAction(act::seq(act::wait(kStrikeLock), act::wait(kKnockGap),
                                          act::call(knock), act::wait(kKnockGap),
                                          act::call(knock)));
    // The hammer reaches the nail at 0.2 s and each swing takes 0.5 s out and 0.5 s back. The
    // swings therefore end at 1.2 s and 2.2 s, on the two knocks, and the hammer is home at 2.7 s.
    hammer->runAction(act::seq(act::moveTo(kToNail, pt(kHammerStrikeSpots[k - 1])),
                               act::rotateTo(kSwing, kSwingAngle), act::rotateTo(kSwing, 0.f),
                               act::rotateTo(kSwing, kSwingAngle), act::rotateTo(kSwing, 0.f),
                               act::moveTo(kHammerBack, pt(kHammerRestSpot)),
                               act::call([this] { hammer->setTexture(kHammerAtRest); })));
    slot->runAction(act::seq(act::wait(kNailSinks),
                             levelkit::animate({{kStruckNailPicture}, kNailFrame, 1}),
                             act::place(pt(kNailSunkSpots[k - 1]))));
    if (firstUnstruckSlot() != 0) {
        // The hammer has not yet moved from where it was dropped, so the hint starts from the rest
        // spot it will return to, not from its present position.
        hammerHint(kNextNailHint, pt(kHammerRestSpot));
        return;
    }
    fencePlate->runAction(act::seq(act::wait(kPlateWaits),
                                   act::moveTo(kSlide, offBoard(kFencePlateSpot, kPlateAway))));
    levelkit::vanish(hammer, kHammerFade, kHammerWaits, [this] { step = 3; });
    end(kEnd);
}

}  // namespace garden_repair
