// Level 5, tasks 1 and 2: the lamp (throw the broken bulb out, drag the new
// one into the socket) and the photo frames (frames and bent nails onto the
// plate, new nails into the holes, hammer them in, hang the frames again).

#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "levels/Act.h"
#include "levels/DragDrop.h"
#include "levels/ToolAnimation.h"
#include "levels/repair/FirstRoomRepair.h"
#include "services/Hint.h"

using engine::Vec2;

namespace {

// Opacity marks of these two popups.
constexpr int kUntouched = 255;  // in its place (or hammered in)
// A barely visible change of opacity doubles as a piece's state, and the code compares it exactly.
// Crooked frames go from 255 on the wall to 250 on the plate and back to 255 once hung. New nails
// go from 255 for an empty hole to 250 for a nail set in it and back to 255 once hammered. What a
// mark means thus depends on taskStep too, and fading a marked piece would break the tests.
constexpr int kUsed = 250;       // thrown out, lying on the plate, placed

// --- lamp ---
constexpr Vec2 kBulbSpot{469, 224};
constexpr Vec2 kBulbGlowSpot{471, 233};
constexpr Vec2 kLampShadeSpot{481, 372};
constexpr float kBulbDrop = 150.f;     // unscaled
constexpr float kBulbThrowX = 1200.f;  // unscaled, off the right edge
constexpr Vec2 kNewBulbEntry{1267, 240};
constexpr Vec2 kNewBulbRest{767, 240};
constexpr Vec2 kNewBulbHintFrom{787, 203};
constexpr Vec2 kNewBulbHintTo{495, 205};
// The bulb's sequence in lampBegan takes 0.5 + 1 + 0.2 + 0.5 = 2.2 s, so the hand is due just
// after the new bulb has come to rest. A change to those times has to be followed here.
constexpr float kNewBulbHintDelay = 2.3f;
constexpr Vec2 kBulbDip{503, 106};
// The 0.3 s dip plus the 0.5 s rise of the new bulb in lampMoved: the fitted bulb and the glow
// appear as the dragged bulb hides.
constexpr float kLampLightsUp = 0.8f;

// --- photo frames ---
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
constexpr float kAway = 600.f;        // unscaled: plate and pieces leave off the right edge
constexpr Vec2 kHintOffset{50, -50};  // unscaled, added to nail positions
constexpr float kOnPlateScale = 0.6f;

constexpr levelkit::ToolFrames kHammerStrike{
    {"FR_Frames_Hammer2_1.png", "FR_Frames_Hammer2_2.png"}, 2, 0.3f, 2};
constexpr levelkit::ToolFrames kNailDrivenIn{
    {"FRFrames_Nail2.png", "FRFrames_Nail3.png"}, 2, 0.3f, 1};

}  // namespace

// --- lamp ---------------------------------------------------------------------

void FirstRoomRepair::buildLampPopup() {
    addSprite(lampPopup, "FRBulb_BG.png", {512, 384});
    bulbGlow = addSprite(lampPopup, "FRBulb_Light.png", kBulbGlowSpot);
    bulbGlow->setVisible(false);
    bulb = addSprite(lampPopup, "FRBulb_Broke.png", kBulbSpot);
    bulb->setOpacity(kUntouched);
    // Hidden in the socket from the start: it is the target that lampMoved tests the dragged bulb
    // against, and it takes that bulb's place once it has arrived.
    fittedBulb = addSprite(lampPopup, "FRBulb_Bulb.png", kBulbSpot);
    fittedBulb->setVisible(false);
    addSprite(lampPopup, "Bulb_Lamp.png", kLampShadeSpot);
}

// One sprite serves as both bulbs. The first tap finds it marked kUntouched and throws it out; a
// later tap finds kUsed and picks it up as the new bulb. Once the lamp is repaired, taskStep is 1
// and taps are ignored.
void FirstRoomRepair::lampBegan(Vec2 p) {
    if (taskStep != 0 || !levelkit::canPick(bulb, p)) return;
    engine::Audio::instance().stopAllEffects();
    tapSound();
    hint->HideHandHint();
    if (bulb->getOpacity() == kUntouched) {
        // Out it goes: down, off the right edge, and back in as the new bulb.
        bulb->setOpacity(kUsed);
        const Vec2 at = bulb->getPosition();
        // The texture changes while the bulb is off the board, and place() then jumps it to the
        // entry point, so the swap is not seen. Without board scaling it drops from (469, 224) to
        // (469, 74), leaves to (1200, 74), reappears at (1267, 240) and slides to (767, 240).
        bulb->runAction(act::seq(act::moveTo(0.5f, {at.x, at.y - kBulbDrop}),
                                 act::moveTo(1.f, {kBulbThrowX, at.y - kBulbDrop}),
                                 act::call([this] { bulb->setTexture("FRBulb_Bulb.png"); }),
                                 act::wait(0.2f), act::place(pt(kNewBulbEntry)),
                                 act::moveTo(0.5f, pt(kNewBulbRest)),
                                 act::call([] { levelkit::playOnce("attach the new lamp.mp3"); })));
        hint->OneWayHint(kNewBulbHintDelay, pt(kNewBulbHintFrom), pt(kNewBulbHintTo));
        return;
    }
    dragStart = bulb->getPosition();
    isDragging = true;
}

void FirstRoomRepair::lampMoved(Vec2 p) {
    if (taskStep != 0) return;
    bulb->setPosition(p);
    if (!levelkit::boxesMeet(bulb, fittedBulb)) return;
    // Set before the actions start: from here lampBegan, lampMoved and lampEnded all ignore
    // touches, so a touch end cannot send the bulb back while it moves into the socket.
    taskStep = 1;
    isDragging = false;
    lampObject->setTexture("FRRepair_Light2.png");
    bulb->runAction(act::seq(act::moveTo(0.3f, pt(kBulbDip)),
                             act::moveTo(0.5f, fittedBulb->getPosition()), act::hide()));
    fittedBulb->runAction(act::seq(act::wait(kLampLightsUp), act::show(), act::call([] {
                                       levelkit::playOnce("lamp_shade_new_attach.mp3");
                                   })));
    bulbGlow->runAction(act::seq(act::wait(kLampLightsUp), act::show()));
    endTask(kLamp);
}

void FirstRoomRepair::lampEnded() {
    if (taskStep == 0) levelkit::sendBack(bulb, dragStart, 0.3f);
}

// --- photo frames ---------------------------------------------------------------

void FirstRoomRepair::buildFramesPopup() {
    // The spots are kept already converted by pt(), so that later moves aim at fixed targets and
    // not at wherever a piece happens to be in mid-action. The member arrays count from 1 and the
    // constant tables from 0, hence i - 1.
    framesPlateSpot = pt(kFramesPlateSpot);
    hammerRestSpot = pt(kHammerRestSpot);
    for (int i = 1; i <= 2; ++i) {
        framePlateSpots[i] = pt(kFramePlateSpots[i - 1]);
        bentNailPlateSpots[i] = pt(kBentNailPlateSpots[i - 1]);
        trayNailSpots[i] = pt(kTrayNailSpots[i - 1]);
        hammerStrikeSpots[i] = pt(kHammerStrikeSpots[i - 1]);
    }
    for (int i = 1; i <= 4; ++i) frameSpots[i] = pt(kFrameSpots[i - 1]);

    addSprite(framesPopup, "FRFrame_BG.png", {512, 384});
    framesPlate = addSprite(framesPopup, "WashingPop_Plate.png", kFramesPlateSpot);
    addSprite(framesPopup, "FR_Frames_Holes.png", kNailHolesSpot);
    for (int i = 1; i <= 2; ++i) {
        bentNails[i] = addSprite(framesPopup, "FR_Frames_BendNail.png", kBentNailSpots[i - 1]);
        trayNails[i] = addSprite(framesPopup, "FR_Frames_TrayNail.png", kTrayNailSpots[i - 1]);
        // Waits off the right edge at the height of its plate spot, so that it slides in level
        // when dropBentNailOnPlate brings the tray nails on.
        trayNails[i]->setPosition(kTrayNailStartX, trayNailSpots[i].y);
        newNails[i] = addSprite(framesPopup, "FRFrames_Nail1.png", kNewNailSpots[i - 1]);
        // While hidden, the nail stands for an empty hole: its box is what a tray nail is dropped
        // on, and its opacity tells framesMoved whether the hole is taken.
        newNails[i]->setVisible(false);
    }
    for (int i = 1; i <= 4; ++i) {
        pictureFrames[i] = addSprite(
            framesPopup, engine::format("FR_Frames_Frame%d.png", i).c_str(), kFrameSpots[i - 1]);
    }
    for (int i = 1; i <= 2; ++i) {
        pictureFrames[i]->setTexture(engine::format("FR_Frames_RotateFrame%d.png", i));
        pictureFrames[i]->setPosition(pt(kCrookedFrameSpots[i - 1]));
    }
    hammer = addSprite(framesPopup, "FR_Frames_Hammer.png", kHammerRestSpot);
    // Scaled to nothing until both bent nails are on the plate; dropBentNailOnPlate then grows it
    // to full size.
    hammer->setScale(0.f);
    hammer->setRotation(kHammerRestRotation);
    hammer->setFlippedX(true);
}

Vec2 FirstRoomRepair::frameHintOffset(Vec2 p) const {
    return p + kHintOffset;
}

// The first of the two new nails whose mark is `mark`; 0 when none.
int FirstRoomRepair::firstNailWithMark(int mark) const {
    for (int n = 1; n <= 2; ++n)
        if (newNails[n]->getOpacity() == mark) return n;
    // No match gives 0, which is free because nails count from 1; callers use the result directly
    // as a condition.
    return 0;
}

// The plate leaves off the right edge and comes back, then `then` runs.
void FirstRoomRepair::plateTrip(float delay, std::function<void()> then) {
    // Takes delay + 1.5 s: with a delay of 0.3 the plate is out at 0.8 s, starts back at 1.3 s and
    // rests at 1.8 s. The callers advance taskStep in `then`, so the pieces of the next step
    // cannot be picked before the plate is back.
    framesPlate->runAction(
        act::seq(act::wait(delay), act::moveTo(0.5f, framesPlateSpot + Vec2(kAway, 0)),
                 act::wait(0.5f), act::moveTo(0.5f, framesPlateSpot), act::call(std::move(then))));
}

// taskStep chooses which pieces can be picked, and the marks leave out those already dealt with.
// Steps 0 and 4 pick the same two frames, first as kUntouched and then as kUsed.
void FirstRoomRepair::framesBegan(Vec2 p) {
    switch (taskStep) {
        case 0:  // the crooked frames
            if (const int i = levelkit::firstPick(pictureFrames, p, {kUntouched}, 2))
                pickPiece(pictureFrames[i], i, true);
            break;
        case 1:  // the bent nails
            if (const int j = levelkit::firstPick(bentNails, p, {kUntouched}))
                pickPiece(bentNails[j], j, true);
            break;
        case 2:  // the new nails on the plate
            if (const int k = levelkit::firstPick(trayNails, p, {kUntouched}))
                pickPiece(trayNails[k], k, true);
            break;
        case 3:  // the hammer
            if (levelkit::canPick(hammer, p)) {
                pickPiece(hammer, 0, true);
                hammer->setRotation(0.f);
                hammer->setFlippedX(false);
            }
            break;
        case 4:  // the straightened frames, back on the plate
            if (const int i = levelkit::firstPick(pictureFrames, p, {kUsed}, 2))
                pickPiece(pictureFrames[i], i, true);
            break;
        default:
            break;
    }
}

void FirstRoomRepair::framesMoved(Vec2 p) {
    if (pickedIndex < 1 || pickedIndex > 2) return;
    switch (taskStep) {
        case 0:
        case 4: {
            Sprite* frame = pictureFrames[pickedIndex];
            frame->setPosition(p);
            // Both frames go down onto the one plate, but frame i hangs again only on nail i,
            // since hangFrame moves it to its own entry in frameSpots.
            if (taskStep == 0 && levelkit::boxesMeet(frame, framesPlate))
                dropFrameOnPlate(pickedIndex);
            else if (taskStep == 4 && levelkit::boxesMeet(frame, newNails[pickedIndex]))
                hangFrame(pickedIndex);
            break;
        }
        case 1:
            bentNails[pickedIndex]->setPosition(p);
            if (levelkit::boxesMeet(bentNails[pickedIndex], framesPlate))
                dropBentNailOnPlate(pickedIndex);
            break;
        case 2: {
            Sprite* tray = trayNails[pickedIndex];
            tray->setPosition(p);
            // A hole takes a nail only while it is empty: still hidden and
            // not yet marked, so two nails never fill the same hole.
            const int n = levelkit::firstHit(newNails, tray, [this](int i) {
                return !newNails[i]->isVisible() && newNails[i]->getOpacity() == kUntouched;
            });
            // The tray nail and the hole need not have the same number: tray nail 1 dropped on the
            // second hole gives k = 1, n = 2.
            if (n != 0) dropTrayNail(pickedIndex, n);
            break;
        }
        case 3: {
            hammer->setPosition(p);
            const int l = levelkit::firstHit(
                newNails, hammer, [this](int i) { return newNails[i]->getOpacity() == kUsed; });
            if (l != 0) hammerNail(l);
            break;
        }
        default:
            break;
    }
}

void FirstRoomRepair::dropFrameOnPlate(int i) {
    isDragging = false;
    putSoundLater();
    Sprite* frame = pictureFrames[i];
    frame->setOpacity(kUsed);
    frame->runAction(act::together(act::moveTo(0.3f, framePlateSpots[i]),
                                   act::scaleTo(0.3f, kOnPlateScale * sx, kOnPlateScale * sy)));
    if (pictureFrames[1]->getOpacity() == kUsed && pictureFrames[2]->getOpacity() == kUsed) {
        // Each frame leaves as if lying on the plate: the same 0.3 s wait, 0.5 s move and kAway
        // distance as in plateTrip. The target comes from the stored spot because the frame
        // dropped last is still on its way to the plate when this runs.
        for (int f = 1; f <= 2; ++f)
            pictureFrames[f]->runAction(
                act::seq(act::wait(0.3f), act::moveTo(0.5f, framePlateSpots[f] + Vec2(kAway, 0))));
        plateTrip(0.3f, [this] {
            taskStep = 1;
            levelkit::playOnce("Remove the nails.mp3");
        });
        hint->OneWayHint(2.f, frameHintOffset(bentNails[1]->getPosition()),
                         framesPlate->getPosition());
    } else {
        const int onWall = pictureFrames[1]->getOpacity() == kUntouched ? 1 : 2;
        hint->OneWayHint(0.4f, pictureFrames[onWall]->getPosition(), framesPlate->getPosition());
    }
}

void FirstRoomRepair::dropBentNailOnPlate(int j) {
    isDragging = false;
    Sprite* nail = bentNails[j];
    nail->setOpacity(kUsed);
    putSoundLater();
    nail->runAction(act::together(act::moveTo(0.3f, bentNailPlateSpots[j]),
                                  act::scaleTo(0.3f, kOnPlateScale * sx, kOnPlateScale * sy)));
    if (bentNails[1]->getOpacity() == kUsed && bentNails[2]->getOpacity() == kUsed) {
        for (int b = 1; b <= 2; ++b) {
            bentNails[b]->runAction(act::seq(
                act::wait(0.3f), act::moveTo(0.5f, bentNailPlateSpots[b] + Vec2(kAway, 0))));
            // Starts at 1.3 s, when the plate turns back (0.3 + 0.5 + 0.5), and arrives with it at
            // 1.8 s, so the nails seem to come in on the plate. The hammer below grows over the
            // same half second.
            trayNails[b]->runAction(act::seq(act::wait(1.3f), act::moveTo(0.5f, trayNailSpots[b])));
        }
        hammer->runAction(act::seq(act::wait(1.3f), act::scaleTo(0.5f, sx, sy)));
        plateTrip(0.3f, [this] {
            taskStep = 2;
            levelkit::playOnce("attach new nails.mp3");
        });
        // Takes the stored spot, because the tray nails' own position at this moment is still the
        // one off the board.
        hint->OneWayHint(2.f, frameHintOffset(trayNailSpots[1]),
                         frameHintOffset(newNails[1]->getPosition()));
    } else {
        const int inWall = bentNails[1]->getOpacity() == kUntouched ? 1 : 2;
        hint->OneWayHint(0.4f, frameHintOffset(bentNails[inWall]->getPosition()),
                         framesPlate->getPosition());
    }
}

void FirstRoomRepair::dropTrayNail(int k, int n) {
    isDragging = false;
    // The mark fills the hole at once, though its nail shows only 0.3 s later; framesMoved tests
    // both, so a second tray nail cannot land there in between.
    newNails[n]->setOpacity(kUsed);
    putSoundLater();
    trayNails[k]->runAction(
        act::seq(act::moveTo(0.3f, newNails[n]->getPosition()), act::scaleTo(0.f, 0.f)));
    newNails[n]->runAction(act::seq(act::wait(0.3f), act::show()));
    if (const int m = firstNailWithMark(kUntouched)) {
        hint->OneWayHint(2.f, frameHintOffset(trayNailSpots[m]),
                         frameHintOffset(newNails[m]->getPosition()));
        return;
    }
    // Both holes are filled. No plate trip is due here, so the step changes at once and not in a
    // callback.
    taskStep = 3;
    hint->OneWayHint(0.3f, framesPlate->getPosition(), frameHintOffset(newNails[1]->getPosition()));
    newNails[n]->runAction(act::seq(
        act::wait(0.3f), act::call([] { levelkit::playOnce("fix the nails with hammer.mp3"); })));
}

void FirstRoomRepair::hammerNail(int l) {
    isDragging = false;
    // Back to kUntouched, which in step 3 reads as driven in: framesMoved no longer accepts this
    // nail, and firstNailWithMark(kUsed) below finds the other one if it still waits.
    newNails[l]->setOpacity(kUntouched);
    // Two knocks, 0.8 s and 1.3 s after the hit.
    const auto knock = [] { levelkit::playOnce("hammer_metal.mp3"); };
    background->runAction(act::seq(act::wait(0.3f), act::wait(0.5f), act::call(knock),
                                   act::wait(0.5f), act::call(knock)));
    hammer->runAction(levelkit::toolAtWork(hammerStrikeSpots[l], 0.3f, kHammerStrike,
                                           {act::call([this] {
                                                // The strike frames replaced the hammer's texture,
                                                // so the plain one is put back, with the resting
                                                // tilt and flip, before it moves to its rest spot.
                                                hammer->setTexture("FR_Frames_Hammer.png");
                                                hammer->setRotation(kHammerRestRotation);
                                                hammer->setFlippedX(true);
                                            }),
                                            act::moveTo(0.2f, hammerRestSpot)}));
    newNails[l]->runAction(act::seq(act::wait(0.3f), levelkit::animate(kNailDrivenIn)));

    if (const int m = firstNailWithMark(kUsed)) {
        hint->OneWayHint(2.1f, framesPlate->getPosition(),
                         frameHintOffset(newNails[m]->getPosition()));
        return;
    }
    // Both nails are in: the hammer leaves, the frames come back straight.
    hammer->runAction(act::seq(act::wait(1.6f), act::moveTo(0.5f, {kHammerRestSpot.x * sx + kAway,
                                                                   kHammerRestSpot.y * sy})));
    // Lets the strike finish first. The plate is out at 2.1 s, starts back at 2.6 s and rests at
    // 3.1 s, when step 4 begins; the 2.6 s wait of the frames and the 3.1 s of the hint below
    // follow from these times.
    plateTrip(1.6f, [this] {
        taskStep = 4;
        levelkit::playOnce("attach the frames.mp3");
    });
    for (int i = 1; i <= 2; ++i) {
        // The straight texture can go on now because both frames have been off the board since the
        // end of step 0. They keep the mark kUsed, by which step 4 picks them, and the reduced
        // scale, which hangFrame undoes.
        pictureFrames[i]->setTexture(engine::format("FR_Frames_Frame%d.png", i));
        pictureFrames[i]->runAction(
            act::seq(act::wait(2.6f), act::moveTo(0.5f, framePlateSpots[i])));
    }
    hint->OneWayHint(3.1f, framesPlate->getPosition(), frameHintOffset(newNails[1]->getPosition()));
}

void FirstRoomRepair::hangFrame(int i) {
    isDragging = false;
    pictureFrames[i]->setOpacity(kUntouched);
    putSoundLater();
    pictureFrames[i]->runAction(
        act::together(act::moveTo(0.3f, frameSpots[i]), act::scaleTo(0.3f, sx, sy)));
    if (pictureFrames[1]->getOpacity() != kUntouched ||
        pictureFrames[2]->getOpacity() != kUntouched) {
        const int m = pictureFrames[1]->getOpacity() == kUsed ? 1 : 2;
        hint->OneWayHint(2.1f, framesPlate->getPosition(),
                         frameHintOffset(newNails[m]->getPosition()));
        return;
    }
    // After 0.3 + 0.5 = 0.8 s the step becomes 5, which has no case in the touch methods, so they
    // move nothing from then on.
    framesPlate->runAction(act::seq(act::wait(0.3f),
                                    act::moveTo(0.5f, framesPlateSpot + Vec2(kAway, 0)),
                                    act::wait(0.f), act::call([this] { taskStep = 5; })));
    endTask(kFrames);
}

// Handles a piece let go short of its target: it returns to dragStart, and the hint shows the move
// of the current step again.
void FirstRoomRepair::framesEnded() {
    if (pickedIndex < 1 || pickedIndex > 2) return;
    switch (taskStep) {
        case 0: {
            Sprite* frame = pictureFrames[pickedIndex];
            frame->setLocalZOrder(0);
            levelkit::sendBack(frame, dragStart, 0.3f);
            const int onWall = pictureFrames[1]->getOpacity() == kUntouched ? 1 : 2;
            hint->OneWayHint(0.3f, pictureFrames[onWall]->getPosition(),
                             framesPlate->getPosition());
            break;
        }
        case 1: {
            bentNails[pickedIndex]->setLocalZOrder(0);
            levelkit::sendBack(bentNails[pickedIndex], dragStart, 0.3f);
            const int inWall = bentNails[1]->getOpacity() == kUntouched ? 1 : 2;
            hint->OneWayHint(0.4f, frameHintOffset(bentNails[inWall]->getPosition()),
                             framesPlate->getPosition());
            break;
        }
        case 2: {
            trayNails[pickedIndex]->setLocalZOrder(0);
            levelkit::sendBack(trayNails[pickedIndex], dragStart, 0.3f);
            if (const int m = firstNailWithMark(kUntouched))
                hint->OneWayHint(0.3f, frameHintOffset(trayNailSpots[m]),
                                 frameHintOffset(newNails[m]->getPosition()));
            break;
        }
        case 3:
            hammer->setRotation(kHammerRestRotation);
            hammer->setFlippedX(true);
            levelkit::sendBack(hammer, dragStart, 0.3f);
            if (const int m = firstNailWithMark(kUsed))
                hint->OneWayHint(0.3f, framesPlate->getPosition(),
                                 frameHintOffset(newNails[m]->getPosition()));
            break;
        case 4: {
            levelkit::sendBack(pictureFrames[pickedIndex], dragStart, 0.3f);
            // The frame just let go is still marked kUsed, so at least one is left to hang: if it
            // is not 1, it must be 2.
            const int m = pictureFrames[1]->getOpacity() == kUsed ? 1 : 2;
            hint->OneWayHint(0.3f, framesPlate->getPosition(),
                             frameHintOffset(newNails[m]->getPosition()));
            break;
        }
        default:
            break;
    }
}
