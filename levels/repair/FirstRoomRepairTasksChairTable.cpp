// Level 5, tasks 5 and 6: the wooden chair (glue the loose leg with the glue
// gun, then fit it) and the table (eight broken glass pieces onto the plate,
// then the new glass top onto the table).

#include "engine/Sprite.h"
#include "levels/Act.h"
#include "levels/DragDrop.h"
#include "levels/ToolAnimation.h"
#include "levels/repair/FirstRoomRepair.h"
#include "services/Hint.h"

using engine::Vec2;

namespace {

// Opacity doubles as a piece's state: 250 looks almost like 255, but firstGlassInTable compares it
// exactly. An action that fades a marked piece would therefore change its state.
constexpr int kInPlace = 255;  // glass in the table, new glass waiting, leg loose
constexpr int kDone = 250;     // glass on the plate, new glass fitted

// --- wooden chair ---
constexpr Vec2 kFixedLegSpot{622, 147};
constexpr Vec2 kChairBodySpot{494, 309};
constexpr Vec2 kGlueGunSpot{824, 472};
constexpr Vec2 kLooseLegSpot{681, 105};
constexpr Vec2 kGlueSpot{52, 187};  // in the leg's own space
constexpr Vec2 kGluingSpot{817, 291};
constexpr Vec2 kLegHintFrom{841, 416}, kLegHintTo{727, 169};
constexpr Vec2 kFitHintFrom{719, 53}, kFitHintTo{649, 150};
// Added up, the shots sound 0.3, 1.97 and 3.64 s after the gun meets the leg.
constexpr float kGlueShots[] = {0.3f, 1.67f, 1.67f};  // waits before each "machine_gun.mp3"
// 0.3 s to the gluing spot, 2 frames x 0.1 s x 20 = 4 s of shooting, 1 s of waiting and 0.3 s of
// fading. A change to any of these times has to be repeated here.
constexpr float kGunDone = 5.6f;                      // from the hit to the next step
constexpr levelkit::ToolFrames kGlueGunShooting{
    {"FRWChair_Machine1.png", "FRWChair_Machine2.png"}, 2, 0.1f, 20};

// --- table ---
constexpr Vec2 kBackGlassSpot{499, 366};
constexpr Vec2 kGlassSpots[] = {{622, 341}, {595, 460}, {501, 482}, {413, 467},
                                {366, 433}, {367, 329}, {439, 240}, {573, 243}};
constexpr Vec2 kFixedFrontGlassSpot{490, 349};
constexpr Vec2 kTableFrameSpot{491, 366};
constexpr Vec2 kTablePlateSpot{782, 68};
constexpr Vec2 kNewGlassStart{1341, 152};
constexpr Vec2 kNewGlassRest{841, 152};
constexpr float kNewGlassScale = 0.8f;
constexpr Vec2 kNewGlassHintFrom{883, 115}, kNewGlassHintTo{513, 330};
// Odd pieces lie on one spot of the plate, even ones 100 units to its right
// (unscaled offsets from the plate's position).
constexpr Vec2 kOddOnPlate{-100, 40}, kEvenOnPlate{0, 40};
constexpr float kOnPlateScale = 0.7f;  // unscaled
constexpr float kGlassAway = 700.f;    // unscaled

}  // namespace

// --- wooden chair -----------------------------------------------------------------

void FirstRoomRepair::buildWoodenChairPopup() {
    addSprite(woodenChairPopup, "FRWChair_BG.png", {512, 384});
    fixedLeg = addSprite(woodenChairPopup, "FRWChair_Leg.png", kFixedLegSpot);
    // Hidden but in place from the start: its position and box are the target the loose leg is
    // fitted to.
    fixedLeg->setVisible(false);
    chairBody = addSprite(woodenChairPopup, "FRWChair_Chair.png", kChairBodySpot);
    glueGun = addSprite(woodenChairPopup, "FRWChair_Machine1.png", kGlueGunSpot);
    looseLeg = addSprite(woodenChairPopup, "FRWChair_Leg.png", kLooseLegSpot);
    glue = Sprite::create("FRWChair_Glue.png");
    glue->setPosition(pt(kGlueSpot));
    glue->setOpacity(0);
    // As a child of the leg, the glue follows it when it is dragged and shrinks with it at the
    // end.
    looseLeg->addChild(glue);
}

void FirstRoomRepair::woodenChairBegan(Vec2 p) {
    if (taskStep == 0 && levelkit::canPick(glueGun, p))
        pickPiece(glueGun);
    else if (taskStep == 1 && levelkit::canPick(looseLeg, p, {kInPlace}))
        pickPiece(looseLeg);
}

// The piece follows the finger until its box meets the target's; the drop happens at that moment,
// without waiting for the touch to end.
void FirstRoomRepair::woodenChairMoved(Vec2 p) {
    if (taskStep == 0) {
        glueGun->setPosition(p);
        if (!levelkit::boxesMeet(glueGun, looseLeg)) return;
        isDragging = false;
        const auto shot = [] { levelkit::playOnce("machine_gun.mp3"); };
        background->runAction(act::seq(act::wait(kGlueShots[0]), act::call(shot),
                                       act::wait(kGlueShots[1]), act::call(shot),
                                       act::wait(kGlueShots[2]), act::call(shot)));
        glueGun->runAction(levelkit::toolAtWork(
            pt(kGluingSpot), 0.3f, kGlueGunShooting,
            {act::wait(1.f), act::fadeOut(0.3f), act::scaleTo(0.f, 0.f), act::call([this] {
                 // The step changes only when the gun has finished, so the leg cannot be picked
                 // while it is being glued.
                 taskStep += 1;
                 levelkit::playOnce("attach the chair leg.mp3");
             })}));
        // The glue is full by 2.3 s, well before the step changes at 5.6 s and the leg can be
        // taken.
        glue->runAction(act::seq(act::wait(0.3f), act::fadeIn(2.f)));
        hint->OneWayHint(kGunDone, pt(kFitHintFrom), pt(kFitHintTo));
    } else if (taskStep == 1) {
        looseLeg->setPosition(p);
        if (!levelkit::boxesMeet(fixedLeg, looseLeg)) return;
        isDragging = false;
        putSoundLater();
        // The loose leg vanishes on arrival and the fixed one appears at the same 0.3 s mark, so
        // the swap looks like one leg being fitted.
        looseLeg->runAction(
            act::seq(act::moveTo(0.3f, fixedLeg->getPosition()), act::scaleTo(0.f, 0.f)));
        fixedLeg->runAction(act::seq(act::wait(0.3f), act::show()));
        // The first part takes the repaired picture alone; the second is scaled to nothing.
        endTask(kWoodenChair, [this] {
            woodenChairParts[0]->setTexture("FRRepair_WoodenChair2.png");
            woodenChairParts[1]->setScale(0.f);
        });
    }
}

// A piece let go before it met its target returns to dragStart, and the hint for the same step is
// shown again.
void FirstRoomRepair::woodenChairEnded() {
    if (taskStep == 0) {
        levelkit::sendBack(glueGun, dragStart, 0.3f);
        hint->OneWayHint(0.3f, pt(kLegHintFrom), pt(kLegHintTo));
    } else if (taskStep == 1) {
        levelkit::sendBack(looseLeg, dragStart, 0.3f);
        hint->OneWayHint(0.3f, pt(kFitHintFrom), pt(kFitHintTo));
    }
}

// --- table ------------------------------------------------------------------------

void FirstRoomRepair::buildTablePopup() {
    addSprite(tablePopup, "FRTable_BG.png", {512, 384});
    backGlass = addSprite(tablePopup, "FRTable_BackGlass.png", kBackGlassSpot);
    // Pieces count from 1, which leaves 0 free to mean none in firstGlassInTable and in the picks;
    // kGlassSpots counts from 0.
    for (int i = 1; i <= 8; ++i) {
        glassPieces[i] = addSprite(tablePopup, engine::format("FRTable_Glass%d.png", i).c_str(),
                                   kGlassSpots[i - 1]);
        glassPieces[i]->setOpacity(kInPlace);
    }
    fixedFrontGlass = addSprite(tablePopup, "FRTable_FrontGlass.png", kFixedFrontGlassSpot);
    fixedFrontGlass->setVisible(false);
    tableFrame = addSprite(tablePopup, "FRTable_Table.png", kTableFrameSpot);
    tablePlate = addSprite(tablePopup, "WashingPop_Plate.png", kTablePlateSpot);
    newFrontGlass = addSprite(tablePopup, "FRTable_FrontGlass.png", kNewGlassStart);
    newFrontGlass->setScale(kNewGlassScale * sx, kNewGlassScale * sy);
}

// Gives the lowest-numbered piece still marked kInPlace, which the hint shows next; 0 once all
// eight are on the plate, so callers can test the result directly.
int FirstRoomRepair::firstGlassInTable() const {
    for (int i = 1; i <= 8; ++i)
        if (glassPieces[i]->getOpacity() == kInPlace) return i;
    return 0;
}

void FirstRoomRepair::tableBegan(Vec2 p) {
    if (taskStep == 0) {
        if (const int i = levelkit::firstPick(glassPieces, p, {kInPlace}))
            pickPiece(glassPieces[i], i, true);
    } else if (taskStep == 1 && levelkit::canPick(newFrontGlass, p, {kInPlace})) {
        // The new glass is taken only once it has slid in and rests, so the
        // slide cannot pull it away from the finger or from its return point.
        pickPiece(newFrontGlass, 0, true);
    }
}

void FirstRoomRepair::tableMoved(Vec2 p) {
    if (taskStep == 0) {
        if (!glassPieces.holds(pickedIndex)) return;
        Sprite* piece = glassPieces[pickedIndex];
        piece->setPosition(p);
        if (!levelkit::boxesMeet(piece, tablePlate)) return;
        isDragging = false;
        putSoundLater();
        // Marked before firstGlassInTable runs below, or the hint could point at the piece just
        // dropped; the mark also keeps it from being picked again.
        piece->setOpacity(kDone);
        glassOnPlate += 1;
        const Vec2 plate = tablePlate->getPosition();
        // Without board scaling the plate is at (782, 68), so piece 3 lies at (682, 108) and piece
        // 4 at (782, 108): the eight end up in two stacks of four.
        const Vec2 onPlate = plate + (pickedIndex % 2 == 1 ? kOddOnPlate : kEvenOnPlate);
        piece->runAction(
            act::together(act::moveTo(0.3f, onPlate), act::scaleTo(0.3f, kOnPlateScale)));
        // The eighth piece clears the board: pieces and plate move 700 units to the right while
        // the new glass waits 0.3 s and then slides in for 0.3 s. It rests at 0.6 s, when the hint
        // is due.
        if (glassOnPlate == 8) {
            taskStep += 1;
            for (Sprite* glass : glassPieces)
                glass->runAction(act::moveTo(0.3f, glass->getPosition() + Vec2(kGlassAway, 0)));
            tablePlate->runAction(act::moveTo(0.3f, plate + Vec2(kGlassAway, 0)));
            hint->OneWayHint(0.6f, pt(kNewGlassHintFrom), pt(kNewGlassHintTo));
            newFrontGlass->runAction(
                act::seq(act::wait(0.3f), act::moveTo(0.3f, pt(kNewGlassRest)),
                         act::call([] { levelkit::playOnce("attach the new glass.mp3"); })));
        } else if (const int next = firstGlassInTable()) {
            hint->OneWayHint(0.6f, glassPieces[next]->getPosition(), plate);
        }
    } else if (taskStep == 1) {
        newFrontGlass->setPosition(p);
        // The hidden fixed glass serves as the target, as the fixed leg does for the chair.
        if (!levelkit::boxesMeet(newFrontGlass, fixedFrontGlass)) return;
        isDragging = false;
        background->runAction(act::seq(
            act::wait(0.3f), act::call([] { levelkit::playOnce("glass_put_in_plate.mp3"); })));
        // taskStep stays 1 after the fit, so this mark is what keeps tableBegan from picking the
        // new glass again.
        newFrontGlass->setOpacity(kDone);
        newFrontGlass->runAction(
            act::seq(act::moveTo(0.3f, fixedFrontGlass->getPosition()), act::scaleTo(0.f, 0.f)));
        fixedFrontGlass->runAction(act::seq(act::wait(0.3f), act::show()));
        endTask(kTable, [this] { tableObject->setTexture("FRRepair_Table2.png"); });
    }
}

void FirstRoomRepair::tableEnded() {
    if (taskStep == 0) {
        if (!glassPieces.holds(pickedIndex)) return;
        Sprite* piece = glassPieces[pickedIndex];
        piece->setLocalZOrder(0);
        levelkit::sendBack(piece, dragStart, 0.3f);
        // Read now: when the first piece left is the one just let go, the
        // hand starts where the finger left it.
        if (const int next = firstGlassInTable())
            hint->OneWayHint(0.6f, glassPieces[next]->getPosition(), tablePlate->getPosition());
    } else if (taskStep == 1) {
        levelkit::sendBack(newFrontGlass, dragStart, 0.3f);
    }
}
