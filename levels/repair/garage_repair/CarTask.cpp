/*
 * Runs the car popup through three steps: a tap opens the bonnet, a drag pours the oil, a tap
 * closes the bonnet. Two bonnet pictures, shown one at a time, hold the open or closed state and
 * also gate the taps. `step` moves on in callbacks at the end of the can's animations, so the next
 * touch waits until the can has arrived or gone. Closing hands over to the garage's finish(),
 * which calls showRepaired() as the popup starts to shrink.
 */
#include "levels/repair/garage_repair/CarTask.h"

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
using levelkit::kAvailable;  // the can still to pour
using levelkit::kUsed;       // the can poured

constexpr levelkit::PictureAt kBackground{"GR_CarBG.png", {512, 384}};
constexpr levelkit::PictureAt kOpenBonnet{"GR_CarBonetOpen.png", {504, 639}};
constexpr levelkit::PictureAt kClosedBonnet{"GR_CarBonetClose.png", {504, 346}};
constexpr levelkit::PictureAt kOilCan{"GR_PopCarFuel0.png", {97, 124}};
constexpr float kCanScale = 0.7f;
// Subtracted after the board mapping: with factors of 1 the can starts at x = 97 - 700 = -603.
constexpr float kCanAway = 700.f;  // unscaled, left of its place until the bonnet opens
constexpr float kCanArrives = 1.f;

// The car's oil filler, in design units as they stand (not on the board).
constexpr engine::Rect kOilFiller{483, 274, 46, 43};
constexpr Vec2 kPourSpot{626, 423};
const levelkit::Frames kPouring{{"GR_PopCarFuel2.png", "GR_PopCarFuel3.png"}, 0.2f, 5};
constexpr float kToPour = 0.3f, kFuelSoundAfter = 0.3f, kCanFade = 0.5f;

constexpr Vec2 kOpenHint{505, 294};
constexpr Vec2 kCanHintFrom{121, 75}, kCanHintTo{531, 275};
constexpr Vec2 kCloseHint{518, 631};
constexpr float kOpeningHintDelay = 0.5f, kCanHintDelay = 1.f, kCanHintAgain = 0.3f,
                kCloseHintDelay = 0.2f;

constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.f).burst(0.3f);

}  // namespace

bool CarTask::build() {
    setOpening({"Tap to open bonnet.mp3", 0.f, nullptr});
    add(kBackground);
    openBonnetPicture = add(kOpenBonnet);
    openBonnetPicture->setVisible(false);
    closedBonnet = add(kClosedBonnet);
    oilCan = add(kOilCan);
    const float sx = level().board().sx, sy = level().board().sy;
    oilCan->setScale(kCanScale * sx, kCanScale * sy);
    oilCan->setPosition(pt(kOilCan.spot) - Vec2(kCanAway, 0));
    oilCan->setOpacity(kAvailable);

    // Step 0: a tap on the closed bonnet opens it.
    tap(0, {closedBonnet})
        .when([this](int) { return closedBonnet->isVisible(); })
        .picked([this](int) { openBonnet(); });
    // Step 1: the can onto the oil filler; any edge of it over the filler
    // will do.
    drag(1, {oilCan})
        .mark(kAvailable)
        .ontoRect(kOilFiller)
        .hit([this](int, int) { pour(); })
        .missed([this](int) { canHint(kCanHintAgain); });
    // Step 2: a tap on the open bonnet closes it.
    tap(2, {openBonnetPicture})
        .when([this](int) { return openBonnetPicture->isVisible(); })
        .picked([this](int) { closeBonnet(); });
    return true;
}

void CarTask::showOpeningHint() {
    pressHint(kOpeningHintDelay, pt(kOpenHint));
}

void CarTask::showRepaired() {
    roomObject()->setTexture("GR_Car2.png");
}

void CarTask::canHint(float delay) {
    handHint(delay, pt(kCanHintFrom), pt(kCanHintTo));
}

void CarTask::openBonnet() {
    levelkit::playOnce("car_dooropen.mp3");
    hint().HideHandHint();
    // `step` stays 0 for the 1 s the can slides in; with this picture hidden, the tap rule's
    // condition refuses a second opening in that time.
    closedBonnet->setVisible(false);
    openBonnetPicture->setVisible(true);
    oilCan->runAction(act::seq(act::moveTo(kCanArrives, pt(kOilCan.spot)), act::call([this] {
                                   step = 1;
                                   levelkit::playOnce("fill oil in the car.mp3");
                               })));
    canHint(kCanHintDelay);
}

void CarTask::pour() {
    // The can no longer matches the drag rule's kAvailable mark, so it can't be picked again while
    // it pours and `step` is still 1.
    oilCan->setOpacity(kUsed);
    // The 0.3 s delay equals the can's move, so the sound starts as it reaches the pour spot.
    levelkit::playLater(room().background, kFuelSoundAfter, "fuel.mp3");
    const float sx = level().board().sx, sy = level().board().sy;
    // The scale drops kCanScale's 0.7, so the can pours at full board size. Step 2 opens after a
    // 0.3 s move, 2 frames of 0.2 s run 5 times (2 s) and a 0.5 s fade: 2.8 s in all.
    oilCan->runAction(act::seq(act::moveTo(kToPour, pt(kPourSpot)), act::scaleTo(0.f, sx, sy),
                               levelkit::animate(kPouring), act::fadeOut(kCanFade),
                               act::scaleTo(0.f, 0.f), act::call([this] {
                                   levelkit::playOnce("tap to close bonnet.mp3");
                                   step = 2;
                                   pressHint(kCloseHintDelay, pt(kCloseHint));
                               })));
}

void CarTask::closeBonnet() {
    levelkit::playOnce("car_doorclose.mp3");
    level().tapSound();
    hint().HideHandHint();
    closedBonnet->setVisible(true);
    // Hiding this picture makes the step 2 condition fail, so a further tap doesn't close the
    // bonnet again.
    openBonnetPicture->setVisible(false);
    finish(kEnd);
}

}  // namespace garage_repair
