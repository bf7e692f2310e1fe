#include "levels/repair/first_room_repair/TableTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/TaskRoom.h"

namespace first_room_repair {
namespace {

using engine::Vec2;

constexpr int kInPlace = levelkit::kAvailable;  // glass in the table, new glass waiting
constexpr int kDone = levelkit::kUsed;          // glass on the plate, new glass fitted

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

constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.f, 0.3f).burst(0.3f).stopSound(0.3f);

}  // namespace

bool TableTask::build() {
    setOpening({"fix the glass of the table.mp3", 2.f, "remove the broken glass.mp3"});
    add("FRTable_BG.png", {512, 384});
    backGlass = add("FRTable_BackGlass.png", kBackGlassSpot);
    std::vector<engine::Node*> pieces;
    for (int i = 1; i <= 8; ++i) {
        glassPieces[i] = add(engine::format("FRTable_Glass%d.png", i), kGlassSpots[i - 1]);
        glassPieces[i]->setOpacity(kInPlace);
        pieces.push_back(glassPieces[i]);
    }
    fixedFrontGlass = add("FRTable_FrontGlass.png", kFixedFrontGlassSpot);
    fixedFrontGlass->setVisible(false);
    tableFrame = add("FRTable_Table.png", kTableFrameSpot);
    tablePlate = add("WashingPop_Plate.png", kTablePlateSpot);
    newFrontGlass = add("FRTable_FrontGlass.png", kNewGlassStart);
    newFrontGlass->setScale(kNewGlassScale * level().board().sx,
                            kNewGlassScale * level().board().sy);

    // Step 0: the broken pieces onto the plate. The hint after a missed drop
    // is read at once: when the first piece left is the one just let go, the
    // hand starts where the finger left it.
    drag(0, pieces)
        .idle()
        .mark(kInPlace)
        .raise()
        .lowerOnMiss()
        .onto(tablePlate)
        .hit([this](int i, int) { dropGlassOnPlate(i); })
        .missed([this](int) { nextGlassHint(); });
    // Step 1: the new glass onto the table. It can be taken while it slides
    // in; taking it stops the slide.
    drag(1, {newFrontGlass})
        .mark(kInPlace)
        .raise()
        .picked([this](int) { newFrontGlass->stopAllActions(); })
        .onto(fixedFrontGlass)
        .hit([this](int, int) { fitNewGlass(); });
    return true;
}

void TableTask::showOpeningHint() {
    handHint(0.6f, glassPieces[1]->getPosition(), tablePlate->getPosition());
}

int TableTask::firstGlassInTable() const {
    for (int i = 1; i <= 8; ++i)
        if (glassPieces[i]->getOpacity() == kInPlace) return i;
    return 0;
}

void TableTask::nextGlassHint() {
    if (const int next = firstGlassInTable())
        handHint(0.6f, glassPieces[next]->getPosition(), tablePlate->getPosition());
}

void TableTask::dropGlassOnPlate(int i) {
    level().putSoundLater();
    Sprite* piece = glassPieces[i];
    piece->setOpacity(kDone);
    glassOnPlate += 1;
    const Vec2 plate = tablePlate->getPosition();
    const Vec2 onPlate = plate + (i % 2 == 1 ? kOddOnPlate : kEvenOnPlate);
    piece->runAction(act::together(act::moveTo(0.3f, onPlate), act::scaleTo(0.3f, kOnPlateScale)));
    if (glassOnPlate != 8) {
        nextGlassHint();
        return;
    }
    step += 1;
    for (Sprite* glass : glassPieces)
        glass->runAction(act::moveTo(0.3f, glass->getPosition() + Vec2(kGlassAway, 0)));
    tablePlate->runAction(act::moveTo(0.3f, plate + Vec2(kGlassAway, 0)));
    handHint(0.6f, pt(kNewGlassHintFrom), pt(kNewGlassHintTo));
    newFrontGlass->runAction(
        act::seq(act::wait(0.3f), act::moveTo(0.3f, pt(kNewGlassRest)),
                 act::call([] { levelkit::playOnce("attach the new glass.mp3"); })));
}

void TableTask::fitNewGlass() {
    levelkit::playLater(room().background, 0.3f, "glass_put_in_plate.mp3");
    newFrontGlass->setOpacity(kDone);
    newFrontGlass->runAction(
        act::seq(act::moveTo(0.3f, fixedFrontGlass->getPosition()), act::scaleTo(0.f, 0.f)));
    fixedFrontGlass->runAction(act::seq(act::wait(0.3f), act::show()));
    end(kEnd, [this] { roomObject()->setTexture("FRRepair_Table2.png"); });
}

}  // namespace first_room_repair
