/*
 * Runs the photo-frame popup as a chain of five drags, each tied to one value of `step`. build()
 * lays out the pieces and registers all the drags; a hit calls the matching drop, hammer or hang
 * method, which marks the piece through its opacity, starts the animations and, once the pair is
 * complete, moves to the next step. Opacity is thus the shared state: target filters, hints and
 * the tests for a finished pair read it. Where the plate makes a trip, the step changes in the
 * trip's callback, so the next pieces stay locked until then.
 */
#include "levels/repair/first_room_repair/FramesTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/FrameAnimation.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"

namespace first_room_repair {
namespace {

using engine::Vec2;
// Opacity marks of this popup.
constexpr int kUntouched = levelkit::kAvailable;  // in its place (or hammered in)
// The meaning of a mark depends on the step. A new nail goes from kUntouched (empty hole) to kUsed
// (pushed in) and back to kUntouched (hammered); a crooked frame goes from kUntouched (on the
// wall) to kUsed (on the plate) and back (hung again).
constexpr int kUsed = levelkit::kUsed;            // lying on the plate, placed

constexpr Vec2 kFramesPlateSpot{780, 67};
constexpr Vec2 kNailHolesSpot{491, 483};
constexpr Vec2 kBentNailSpots[] = {{603, 588}, {377, 343}};
constexpr Vec2 kNewNailSpots[] = {{604, 597}, {379, 354}};
constexpr float kTrayNailStartX = 1300.f;  // unscaled, off the board
constexpr Vec2 kFrameSpots[] = {{617, 520}, {395, 278}, {415, 519}, {607, 282}};
constexpr Vec2 kCrookedFrameSpots[] = {{629, 524}, {385, 290}};
constexpr Vec2 kFramePlateSpots[] = {{782, 130}, {718, 127}};
constexpr Vec2 kBentNailPlateSpots[] = {{693, 93}, {744, 95}};
constexpr Vec2 kTrayNailSpots[] = {{736, 84}, {738, 69}};
constexpr Vec2 kHammerStrikeSpots[] = {{591, 452}, {368, 208}};
constexpr Vec2 kHammerRestSpot{741, 96};
constexpr float kHammerRestRotation = -80.f;
// For the pieces this is added to x after board scaling: at board scale 1, frame 1 leaves its
// plate spot at x 782 for x 1382.
constexpr float kAway = 600.f;  // unscaled: plate and pieces leave off the right edge
constexpr float kOnPlateScale = 0.6f;

const levelkit::Frames kHammerStrike{
    {"FR_Frames_Hammer2_1.png", "FR_Frames_Hammer2_2.png"}, 0.3f, 2};
const levelkit::Frames kNailDrivenIn{{"FRFrames_Nail2.png", "FRFrames_Nail3.png"}, 0.3f, 1};

constexpr auto kEnd = levelkit::TaskEnd::beforeClose(1.5f).burst(0.2f).stopSound(0.2f);

}  // namespace

bool FramesTask::build() {
    setOpening({"fix the photo frame properly.mp3", 2.5f, "remove the frames.mp3"});
    framesPlateSpot = pt(kFramesPlateSpot);
    hammerRestSpot = pt(kHammerRestSpot);
    // The constant tables count from 0 and the slots from 1, hence i - 1. Later moves aim at these
    // stored board positions, because a sprite's own position may be in mid-slide by then.
    for (int i = 1; i <= 2; ++i) {
        framePlateSpots[i] = pt(kFramePlateSpots[i - 1]);
        bentNailPlateSpots[i] = pt(kBentNailPlateSpots[i - 1]);
        trayNailSpots[i] = pt(kTrayNailSpots[i - 1]);
        hammerStrikeSpots[i] = pt(kHammerStrikeSpots[i - 1]);
    }
    for (int i = 1; i <= 4; ++i) frameSpots[i] = pt(kFrameSpots[i - 1]);

    add("FRFrame_BG.png", {512, 384});
    framesPlate = add("WashingPop_Plate.png", kFramesPlateSpot);
    add("FR_Frames_Holes.png", kNailHolesSpot);
    for (int i = 1; i <= 2; ++i) {
        bentNails[i] = add("FR_Frames_BendNail.png", kBentNailSpots[i - 1]);
        trayNails[i] = add("FR_Frames_TrayNail.png", kTrayNailSpots[i - 1]);
        // Only x is pushed out; y stays at the plate spot, so the later moveTo() in
        // dropBentNailOnPlate() is a level slide.
        trayNails[i]->setPosition(kTrayNailStartX, trayNailSpots[i].y);
        newNails[i] = add("FRFrames_Nail1.png", kNewNailSpots[i - 1]);
        newNails[i]->setVisible(false);
    }
    for (int i = 1; i <= 4; ++i)
        pictureFrames[i] = add(engine::format("FR_Frames_Frame%d.png", i), kFrameSpots[i - 1]);
    // Frames 1 and 2 become the crooked pair. Frames 3 and 4 keep their straight picture and are
    // in no drag list, so they stay where they are.
    for (int i = 1; i <= 2; ++i) {
        pictureFrames[i]->setTexture(engine::format("FR_Frames_RotateFrame%d.png", i));
        pictureFrames[i]->setPosition(pt(kCrookedFrameSpots[i - 1]));
    }
    hammer = add("FR_Frames_Hammer.png", kHammerRestSpot);
    // The hammer is already at its resting place but shrunk to nothing; dropBentNailOnPlate()
    // grows it when the new nails arrive.
    hammer->setScale(0.f);
    hammer->setRotation(kHammerRestRotation);
    hammer->setFlippedX(true);

    const std::vector<engine::Node*> frames{pictureFrames[1], pictureFrames[2]};
    // The new nails double as drop targets in steps 2, 3 and 4, even while hidden. List order must
    // match the slot numbers, because the handlers use the reported number directly as an index.
    const std::vector<engine::Node*> holes{newNails[1], newNails[2]};

    // Step 0: the crooked frames onto the plate.
    drag(0, frames)
        .idle()
        .mark(kUntouched)
        .raise()
        .lowerOnMiss()
        .onto(framesPlate)
        .hit([this](int i, int) { dropFrameOnPlate(i); })
        .missed([this](int) { frameHint(0.3f); });
    // Step 1: the bent nails onto the plate.
    drag(1, {bentNails[1], bentNails[2]})
        .idle()
        .mark(kUntouched)
        .raise()
        .lowerOnMiss()
        .onto(framesPlate)
        .hit([this](int j, int) { dropBentNailOnPlate(j); })
        .missed([this](int) { bentNailHint(0.4f); });
    // Step 2: the new nails into the holes. A hole takes a nail only while it
    // is empty (still hidden and not yet marked), so two nails never fill
    // the same hole.
    drag(2, {trayNails[1], trayNails[2]})
        .idle()
        .mark(kUntouched)
        .raise()
        .lowerOnMiss()
        .onto(holes,
              [this](int, int n) {
                  // Both tests are needed: dropTrayNail() marks the nail at once but shows it 0.3
                  // s later, so in between it is still hidden although its hole is taken.
                  return !newNails[n]->isVisible() && newNails[n]->getOpacity() == kUntouched;
              })
        .hit([this](int k, int n) { dropTrayNail(k, n); })
        .missed([this](int) { trayNailHint(0.3f); });
    // Step 3: the hammer onto a nail that is in but not yet driven.
    drag(3, {hammer})
        .idle()
        .raise()
        .picked([this](int) {
            // In the hand the hammer is upright and unflipped. A miss restores the resting pose
            // below; after a hit restHammer() does it.
            hammer->setRotation(0.f);
            hammer->setFlippedX(false);
        })
        .onto(holes, [this](int, int l) { return newNails[l]->getOpacity() == kUsed; })
        .hit([this](int, int l) { hammerNail(l); })
        .missed([this](int) {
            hammer->setRotation(kHammerRestRotation);
            hammer->setFlippedX(true);
            hammerHint(0.3f);
        });
    // Step 4: the straightened frames back onto their own nails.
    drag(4, frames)
        .idle()
        .mark(kUsed)
        .raise()
        .onto(holes, [](int frame, int nail) { return frame == nail; })
        .hit([this](int i, int) { hangFrame(i); })
        .missed([this](int) { hangHint(0.3f); });
    return true;
}

void FramesTask::showOpeningHint() {
    handHint(0.6f, pictureFrames[1]->getPosition(), framesPlate->getPosition());
}

// Callers ask for kUntouched in step 2 to find an empty hole and for kUsed in step 3 to find a
// nail still to be hammered; 0 makes their if fail, so no hint is shown.
int FramesTask::firstNailWithMark(int mark) const {
    for (int n = 1; n <= 2; ++n)
        if (newNails[n]->getOpacity() == mark) return n;
    return 0;
}

// The hand points at the frames and the plate where they stand, and at the
// nails as pieces (offset, so that its fingertip covers the nail).
void FramesTask::frameHint(float delay) {
    // Falling back to frame 2 without a test is right only while a frame is still on the wall,
    // which holds after a miss and before the pair is complete.
    const int onWall = pictureFrames[1]->getOpacity() == kUntouched ? 1 : 2;
    handHint(delay, pictureFrames[onWall]->getPosition(), framesPlate->getPosition());
}

void FramesTask::bentNailHint(float delay) {
    const int inWall = bentNails[1]->getOpacity() == kUntouched ? 1 : 2;
    handHint(delay, bentNails[inWall], framesPlate->getPosition());
}

void FramesTask::trayNailHint(float delay) {
    if (const int m = firstNailWithMark(kUntouched))
        handHint(delay, levelkit::HandPoint::onPiece(trayNailSpots[m]), newNails[m]);
}

void FramesTask::hammerHint(float delay) {
    if (const int m = firstNailWithMark(kUsed))
        handHint(delay, framesPlate->getPosition(), newNails[m]);
}

void FramesTask::hangHint(float delay) {
    const int m = pictureFrames[1]->getOpacity() == kUsed ? 1 : 2;
    handHint(delay, framesPlate->getPosition(), newNails[m]);
}

// The plate leaves off the right edge and comes back, then `then` runs.
void FramesTask::plateTrip(float delay, std::function<void()> then) {
    levelkit::PlateTrip trip;
    trip.delay = delay;
    trip.away = kAway;
    levelkit::plateTrip(framesPlate, framesPlateSpot, trip, std::move(then));
}

void FramesTask::dropFrameOnPlate(int i) {
    level().putSoundLater();
    Sprite* frame = pictureFrames[i];
    // The mark must be set before the test below. If frame 2 is dropped first, frame 1 is still
    // kUntouched, so the method hints at frame 1 and returns.
    frame->setOpacity(kUsed);
    frame->runAction(act::together(act::moveTo(0.3f, framePlateSpots[i]),
                                   act::scaleTo(0.3f, kOnPlateScale * level().board().sx,
                                                kOnPlateScale * level().board().sy)));
    if (pictureFrames[1]->getOpacity() != kUsed || pictureFrames[2]->getOpacity() != kUsed) {
        frameHint(0.4f);
        return;
    }
    // The 0.3 s wait lets the last frame finish its glide onto the plate before the pair moves
    // off.
    for (int f = 1; f <= 2; ++f)
        pictureFrames[f]->runAction(
            act::seq(act::wait(0.3f), act::moveTo(0.5f, framePlateSpots[f] + Vec2(kAway, 0))));
    // The step stays 0 until this callback, yet neither frame can be taken again: both are kUsed
    // and the drag asks for kUntouched.
    plateTrip(0.3f, [this] {
        step = 1;
        levelkit::playOnce("Remove the nails.mp3");
    });
    // The plate's position is read now, before its delayed trip starts, so the hint 2 s later aims
    // at its home spot.
    handHint(2.f, bentNails[1], framesPlate->getPosition());
}

void FramesTask::dropBentNailOnPlate(int j) {
    Sprite* nail = bentNails[j];
    nail->setOpacity(kUsed);
    level().putSoundLater();
    nail->runAction(act::together(act::moveTo(0.3f, bentNailPlateSpots[j]),
                                  act::scaleTo(0.3f, kOnPlateScale * level().board().sx,
                                               kOnPlateScale * level().board().sy)));
    if (bentNails[1]->getOpacity() != kUsed || bentNails[2]->getOpacity() != kUsed) {
        bentNailHint(0.4f);
        return;
    }
    for (int b = 1; b <= 2; ++b) {
        bentNails[b]->runAction(
            act::seq(act::wait(0.3f), act::moveTo(0.5f, bentNailPlateSpots[b] + Vec2(kAway, 0))));
        // The new nails start 1 s after the delay given to plateTrip() (0.3 + 1.0) and arrive at
        // 1.8 s, ahead of the hint at 2 s. hammerNail() keeps the same gap with 1.6 and 2.6, so
        // change such delays together.
        trayNails[b]->runAction(act::seq(act::wait(1.3f), act::moveTo(0.5f, trayNailSpots[b])));
    }
    hammer->runAction(
        act::seq(act::wait(1.3f), act::scaleTo(0.5f, level().board().sx, level().board().sy)));
    plateTrip(0.3f, [this] {
        step = 2;
        levelkit::playOnce("attach new nails.mp3");
    });
    handHint(2.f, levelkit::HandPoint::onPiece(trayNailSpots[1]), newNails[1]);
}

void FramesTask::dropTrayNail(int k, int n) {
    newNails[n]->setOpacity(kUsed);
    level().putSoundLater();
    // The loose nail reaches the hole and shrinks to nothing at 0.3 s, just as the fixed nail
    // appears there, so the two look like one.
    trayNails[k]->runAction(
        act::seq(act::moveTo(0.3f, newNails[n]->getPosition()), act::scaleTo(0.f, 0.f)));
    newNails[n]->runAction(act::seq(act::wait(0.3f), act::show()));
    if (const int m = firstNailWithMark(kUntouched)) {
        handHint(2.f, levelkit::HandPoint::onPiece(trayNailSpots[m]), newNails[m]);
        return;
    }
    // No plate trip is needed here, so the step changes at once. Both nails are kUsed by now,
    // which is why the hint can name nail 1.
    step = 3;
    handHint(0.3f, framesPlate->getPosition(), newNails[1]);
    levelkit::playLater(newNails[n], 0.3f, "fix the nails with hammer.mp3");
}

void FramesTask::restHammer() {
    // The strike animation changes the picture, so the plain hammer has to be put back along with
    // the resting pose.
    hammer->setTexture("FR_Frames_Hammer.png");
    hammer->setRotation(kHammerRestRotation);
    hammer->setFlippedX(true);
}

void FramesTask::hammerNail(int l) {
    // Taking back kUsed shuts this nail out of the hammer's filter and lets the search below find
    // the other. If nail 2 is hit first, nail 1 is still kUsed, gets the hint, and the step stays
    // 3.
    newNails[l]->setOpacity(kUntouched);
    // Two knocks, 0.8 s and 1.3 s after the hit.
    const auto knock = [] { levelkit::playOnce("hammer_metal.mp3"); };
    room().background->runAction(act::seq(act::wait(0.3f), act::wait(0.5f), act::call(knock),
                                          act::wait(0.5f), act::call(knock)));
    hammer->runAction(levelkit::toolAtWork(
        hammerStrikeSpots[l], 0.3f, kHammerStrike,
        {act::call([this] { restHammer(); }), act::moveTo(0.2f, hammerRestSpot)}));
    newNails[l]->runAction(act::seq(act::wait(0.3f), levelkit::animate(kNailDrivenIn)));

    if (const int m = firstNailWithMark(kUsed)) {
        handHint(2.1f, framesPlate->getPosition(), newNails[m]);
        return;
    }
    // Both nails are in: the hammer leaves, the frames come back straight.
    hammer->runAction(
        act::seq(act::wait(1.6f), act::moveTo(0.5f, {kHammerRestSpot.x * level().board().sx + kAway,
                                                     kHammerRestSpot.y * level().board().sy})));
    plateTrip(1.6f, [this] {
        step = 4;
        levelkit::playOnce("attach the frames.mp3");
    });
    for (int i = 1; i <= 2; ++i) {
        // The frames have been off to the right since step 0, so the change to the straight
        // picture is not seen. They return at 0.6 size and hangFrame() enlarges them.
        pictureFrames[i]->setTexture(engine::format("FR_Frames_Frame%d.png", i));
        pictureFrames[i]->runAction(
            act::seq(act::wait(2.6f), act::moveTo(0.5f, framePlateSpots[i])));
    }
    // 3.1 s is the 2.6 s wait plus the 0.5 s slide, the moment the frames are back.
    handHint(3.1f, framesPlate->getPosition(), newNails[1]);
}

void FramesTask::hangFrame(int i) {
    // In step 4 this mark means hung: the drag takes kUsed frames, so a hung one cannot be pulled
    // off again.
    pictureFrames[i]->setOpacity(kUntouched);
    level().putSoundLater();
    pictureFrames[i]->runAction(
        act::together(act::moveTo(0.3f, frameSpots[i]),
                      act::scaleTo(0.3f, level().board().sx, level().board().sy)));
    if (pictureFrames[1]->getOpacity() != kUntouched ||
        pictureFrames[2]->getOpacity() != kUntouched) {
        hangHint(2.1f);
        return;
    }
    // The step turns 5, which has no drag, 0.8 s after the last frame (0.3 + 0.5), while end() is
    // called right away.
    framesPlate->runAction(act::seq(act::wait(0.3f),
                                    act::moveTo(0.5f, framesPlateSpot + Vec2(kAway, 0)),
                                    act::wait(0.f), act::call([this] { step = 5; })));
    end(kEnd);
}

}  // namespace first_room_repair
