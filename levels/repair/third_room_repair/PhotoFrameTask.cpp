/*
 * Runs the repair of the framed map as a fixed chain of drags between a frame and a plate. Most
 * items exist as twins, one at the frame and one at the plate: a drop flies the dragged sprite to
 * its twin's spot, puts it out of sight and shows the twin, so hidden sprites still serve as
 * position marks. build() makes all the sprites and ties each drag to one value of step. The drop
 * handlers then start the movement and move step on from a delayed callback, so the next drag
 * opens only after the animation. pins_ and the opacity marks carry the progress.
 */
#include "levels/repair/third_room_repair/PhotoFrameTask.h"

#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "levels/kit/TaskRoom.h"

namespace third_room_repair {
namespace {

using engine::Vec2;

// The marks are stored as sprite opacity and compared for exact equality. build() never sets them,
// so a new sprite must start out with kInPlace, and a fade on a map piece or plate pin would drop
// it from the hint searches.
constexpr int kInPlace = levelkit::kAvailable;  // a map piece in the frame, a plate pin waiting
constexpr int kDone = levelkit::kUsed;          // a map piece on the plate, a plate pin back in

// The values stand in playing order. During the flight after a drop, step still has its old value,
// so the pick conditions must keep the flying piece from being taken again. No drag is tied to
// kClosing.
enum Step : int { kGlassOff, kPinsOut, kMapOut, kNewMap, kPinsBack, kGlassBack, kClosing };

constexpr Vec2 kBackingSpots[] = {{531, 377}, {529, 377}, {527, 377}};
constexpr Vec2 kPieceSpots[] = {{400, 393}, {536, 392}, {678, 393}};
constexpr Vec2 kFrameMapSpot{541, 392};
constexpr Vec2 kPinHoles[] = {{347, 480}, {736, 478}, {369, 304}, {730, 307}};
constexpr Vec2 kFrameGlassSpot{548, 388};
constexpr Vec2 kPlateSpot{780, 64};
// This is 700 to the right of kPlateSpot at the same height, so the last exit is a purely sideways
// slide.
constexpr Vec2 kPlateGone{1480, 64};
constexpr Vec2 kPlateGlassSpot{794, 122};
constexpr Vec2 kPlatePinSpots[] = {{597, 103}, {635, 102}, {590, 72}, {632, 75}};
constexpr Vec2 kPlatePieceSpots[] = {{745, 113}, {779, 115}, {662, 111}};
// The new map waits 600 to the right of kNewMapOnPlate at the same height and slides in sideways.
constexpr Vec2 kNewMapStart{1339, 134};
constexpr Vec2 kNewMapOnPlate{739, 134};
constexpr float kPinScale = 2.f;  // times sx, sy
constexpr float kPlateGlassScale = 0.5f;
constexpr float kPlatePieceScale = 0.6f;  // times sx, sy
constexpr float kNewMapScale = 0.6f;
constexpr Vec2 kHintOffset{50, 0};   // unscaled, on both ends of every hint
constexpr Vec2 kAboveFinger{0, 50};  // a pin is held above the finger
constexpr int kRaised = 10;
// From the glass's drop no touch is taken; the step burst comes 1.3 s
// later, the close 2.5 s later (the completion as it starts to shrink).
constexpr auto kEnd = levelkit::TaskEnd::beforeClose(0.f).burst(1.3f).closingLater(2.5f);

}  // namespace

PhotoFrameTask::PhotoFrameTask(Sprite* photo)
    : TerraceTask(photo, "TR_Photo2.png", {"take out the glass.mp3", 0.f, nullptr}) {}

bool PhotoFrameTask::build() {
    const Board& board = level().board();
    add("TR_PhotoBG.png", {512, 384});
    for (int i = 1; i <= 3; ++i) {
        backings[i] = add(engine::format("TR_PhotoPartBack%d.png", i), kBackingSpots[i - 1]);
        mapPieces[i] = add(engine::format("TR_PhotoPart%d.png", i), kPieceSpots[i - 1]);
    }
    // Hidden until the new map lands, but already needed: it is the drop target of that drag and
    // gives the landing position.
    frameMap = add("TR_FullPhoto.png", kFrameMapSpot);
    frameMap->setVisible(false);
    for (int i = 1; i <= 4; ++i) {
        pins[i] = add("TR_PhotoHook.png", kPinHoles[i - 1]);
        pins[i]->setScale(kPinScale * board.sx, kPinScale * board.sy);
    }
    frameGlass = add("TR_PhotoGlass.png", kFrameGlassSpot);
    plate = add("WashingPop_Plate.png", kPlateSpot);
    plateGlass = add("TR_PhotoGlass.png", kPlateGlassSpot);
    plateGlass->setScale(kPlateGlassScale);
    plateGlass->setVisible(false);
    for (int i = 1; i <= 4; ++i) {
        platePins[i] = add("TR_PhotoHook.png", kPlatePinSpots[i - 1]);
        platePins[i]->setScale(kPinScale * board.sx, kPinScale * board.sy);
        platePins[i]->setVisible(false);
    }
    for (int n = 1; n <= 3; ++n) {
        platePieces[n] = add(engine::format("TR_PhotoPart%d.png", n), kPlatePieceSpots[n - 1]);
        platePieces[n]->setScale(kPlatePieceScale * board.sx, kPlatePieceScale * board.sy);
        platePieces[n]->setVisible(false);
    }
    newMap = add("TR_FullPhoto.png", kNewMapStart);
    newMap->setScale(kNewMapScale);

    // Drag indices start at 1 and the vector at 0, so i = 1 tests group[0]. The group is captured
    // by value because the condition is called long after build() has returned.
    const auto shownAndIdle = [this](const std::vector<Sprite*>& group) {
        return [this, group](int i) { return canTake(group[static_cast<std::size_t>(i - 1)]); };
    };
    // These lists copy the sprite pointers, so they must be filled after the add() calls above;
    // earlier they would hold nulls.
    const std::vector<Sprite*> pinGroup{pins[1], pins[2], pins[3], pins[4]};
    const std::vector<Sprite*> pieceGroup{mapPieces[1], mapPieces[2], mapPieces[3]};
    const std::vector<Sprite*> platePinGroup{platePins[1], platePins[2], platePins[3],
                                             platePins[4]};

    drag(kGlassOff, {frameGlass})
        .when(shownAndIdle({frameGlass}))
        .raise(kRaised)
        .lowerOnMiss()
        .onto(plate)
        .hit([this](int, int) { glassOff(); });
    drag(kPinsOut, {pins[1], pins[2], pins[3], pins[4]})
        .when(shownAndIdle(pinGroup))
        .raise(kRaised)
        .lowerOnMiss()
        .offset(kAboveFinger)
        .onto(plate)
        .hit([this](int i, int) { pinOut(i); });
    drag(kMapOut, {mapPieces[1], mapPieces[2], mapPieces[3]})
        .when(shownAndIdle(pieceGroup))
        .raise(kRaised)
        .lowerOnMiss()
        .onto(plate)
        .hit([this](int n, int) { pieceOut(n); })
        .missed([this](int) { pieceHint(0.3f); });
    // The idle condition matters here because the map slides onto the plate by its own action,
    // which is not chained to the callback that sets kNewMap.
    drag(kNewMap, {newMap})
        .idle()
        .onto(frameMap)
        .hit([this](int, int) { newMapIn(); })
        .missed([this](int) {
            // The hand starts from where the drag began, since at a miss the map itself may be
            // somewhere else.
            handHint(0.3f, held.start() + kHintOffset, frameMap->getPosition() + kHintOffset);
        });
    // Any plate pin fits any hole whose pin is out and that no other plate
    // pin is on its way into (the pin waits to show there).
    drag(kPinsBack, {platePins[1], platePins[2], platePins[3], platePins[4]})
        .when(shownAndIdle(platePinGroup))
        .raise(kRaised)
        .lowerOnMiss()
        .offset(kAboveFinger)
        .onto({pins[1], pins[2], pins[3], pins[4]},
              [this](int, int hole) {
                  return !pins[hole]->isVisible() && levelkit::isIdle(pins[hole]);
              })
        .hit([this](int k, int hole) { pinBack(k, hole); });
    drag(kGlassBack, {plateGlass})
        .when(shownAndIdle({plateGlass}))
        .raise(kRaised)
        .lowerOnMiss()
        .onto(frameGlass)
        .hit([this](int, int) { glassBack(); });
    return true;
}

// The idle test bars a second pick while a dropped piece is flying. The visibility test takes over
// afterwards for the glass and the pins, which end hidden, and keeps plate twins out of reach
// until they are shown.
bool PhotoFrameTask::canTake(const Sprite* piece) const {
    return piece->isVisible() && levelkit::isIdle(piece);
}

void PhotoFrameTask::showOpeningHint() {
    handHint(0.6f, frameGlass->getPosition() + kHintOffset, plate->getPosition() + kHintOffset);
}

// Returns the lowest number still marked kInPlace, or 0 when all three pieces are out. Callers use
// 0 both as "no hint" and as "step finished".
int PhotoFrameTask::firstPieceInFrame() const {
    for (int n = 1; n <= 3; ++n)
        if (mapPieces[n]->getOpacity() == kInPlace) return n;
    return 0;
}

void PhotoFrameTask::pieceHint(float delay) {
    if (const int n = firstPieceInFrame())
        handHint(delay, mapPieces[n]->getPosition() + kHintOffset,
                 plate->getPosition() + kHintOffset);
}

void PhotoFrameTask::glassOff() {
    levelkit::playLater(room().background, 0.3f, "glass_put_in_plate.mp3");
    // Once hidden, the glass is put back at its frame spot, because glassBack() uses it there as
    // drop target and landing position. Without this the returning glass would fly to the plate.
    frameGlass->runAction(act::seq(act::moveTo(0.3f, plateGlass->getPosition()), act::hide(),
                                   act::place(pt(kFrameGlassSpot))));
    plateGlass->runAction(act::seq(act::wait(0.3f), act::show(), act::call([this] {
                                       step = kPinsOut;
                                       levelkit::playOnce("take out pins.mp3");
                                       handHint(0.6f, pins[1]->getPosition() + kHintOffset,
                                                plate->getPosition() + kHintOffset);
                                   })));
}

// Pins fill the plate pins in the order they come out, whichever pin it is.
void PhotoFrameTask::pinOut(int i) {
    // With pins_ at 4 the next index, 5, has no slot, so a further drop changes nothing. This also
    // keeps the count at 4, from which pinBack() goes on.
    if (!levelkit::Slots<Sprite*, 4>::holds(pins_ + 1)) return;
    const int c = ++pins_;
    levelkit::playLater(room().background, 0.3f, "put.mp3");
    Sprite* pin = pins[i];
    pin->setLocalZOrder(0);
    // The hidden pin returns to its own hole i, not to slot c. If pin 3 comes out first, it flies
    // to plate pin 1 but is placed back at kPinHoles[2], where it later marks the empty hole.
    pin->runAction(act::seq(act::moveTo(0.3f, platePins[c]->getPosition()), act::hide(),
                            act::place(pt(kPinHoles[i - 1]))));
    platePins[c]->runAction(act::seq(act::wait(0.3f), act::show()));
    if (c != 4) return;
    plateTrip(plate, kPlateSpot, 0.3f,
              [this] {
                  step = kMapOut;
                  levelkit::playOnce("remove the map.mp3");
                  pieceHint(0.6f);
              },
              {plateGlass, platePins[1], platePins[2], platePins[3], platePins[4]});
}

void PhotoFrameTask::pieceOut(int n) {
    levelkit::playLater(room().background, 0.f, "map_cutting.mp3");
    Sprite* piece = mapPieces[n];
    // The mark must be set before pieceHint() and firstPieceInFrame() below, or the piece just
    // dropped would be hinted again and the third drop would not end the step.
    piece->setOpacity(kDone);
    piece->runAction(
        act::seq(act::moveTo(0.3f, platePieces[n]->getPosition()), act::scaleTo(0.f, 0.f)));
    platePieces[n]->runAction(act::seq(act::wait(0.3f), act::show()));
    // After the third piece the search gives 0 and no hand is shown; the hint for the new map
    // comes from the trip's callback instead.
    pieceHint(0.6f);
    if (firstPieceInFrame() != 0) return;
    plateTrip(plate, kPlateSpot, 0.3f,
              [this] {
                  step = kNewMap;
                  handHint(0.6f, pt(kNewMapOnPlate) + kHintOffset,
                           frameMap->getPosition() + kHintOffset);
              },
              {platePieces[1], platePieces[2], platePieces[3]});
    // The map arrives 3.3 s after the third drop: 2.3 s of waiting and 1 s of sliding. The wait is
    // a plain number that does not follow plateTrip(), so a change in the trip's timing has to be
    // matched here.
    newMap->runAction(act::seq(act::wait(2.3f), act::moveTo(1.f, pt(kNewMapOnPlate)),
                               act::call([] { levelkit::playOnce("put the new map.mp3"); })));
}

void PhotoFrameTask::newMapIn() {
    levelkit::playLater(room().background, 0.f, "map_cutting.mp3");
    newMap->runAction(act::seq(act::moveTo(0.3f, frameMap->getPosition()), act::scaleTo(0.f, 0.f)));
    // The backings shrink to nothing in the same sequence that shows the full map, so they stay in
    // view until it covers their place.
    frameMap->runAction(act::seq(act::wait(0.3f), act::show(), act::call([this] {
                                     for (Sprite* backing : backings) backing->setScale(0.f);
                                 })));
    plateTrip(plate, kPlateSpot, 0.3f, [this] {
        step = kPinsBack;
        handHint(0.6f, platePins[1]->getPosition() + kHintOffset,
                 pins[1]->getPosition() + kHintOffset);
    });
    plateGlass->runAction(act::seq(act::wait(2.3f), act::moveTo(1.f, pt(kPlateGlassSpot)),
                                   act::call([] { levelkit::playOnce("arrange all pins.mp3"); })));
    // The glass returns to a fixed spot, but the pins move by a relative shift that undoes the
    // earlier trip. It brings them home only if the trip moved them by kPlateTrip, and it keeps
    // their spacing.
    for (Sprite* platePin : platePins)
        platePin->runAction(act::seq(act::wait(2.3f), act::moveBy(1.f, {-kPlateTrip, 0})));
}

void PhotoFrameTask::pinBack(int k, int hole) {
    // Counting continues from 4, so the first pin put back makes 5 and the fourth makes 8.
    ++pins_;
    levelkit::playLater(room().background, 0.3f, "put.mp3");
    Sprite* platePin = platePins[k];
    platePin->setOpacity(kDone);
    platePin->runAction(act::seq(act::moveTo(0.3f, pins[hole]->getPosition()), act::hide()));
    // For 0.3 s the hole's pin is hidden but busy, then it is visible. Either state fails the hole
    // test in build(), so no second pin can be dropped into this hole.
    pins[hole]->runAction(act::seq(act::wait(0.3f), act::show()));
    if (pins_ >= 8) {
        handHint(0.6f, plateGlass->getPosition() + kHintOffset,
                 frameGlass->getPosition() + kHintOffset);
        // The glass becomes draggable after 0.3 s, when the last pin appears, although the hint
        // was given a delay of 0.6 s.
        room().background->runAction(act::seq(act::wait(0.3f), act::call([this] {
                                                  step = kGlassBack;
                                                  levelkit::playOnce(
                                                      "attach the glass back on the frame.mp3");
                                              })));
        return;
    }
    // The hand starts from the lowest plate pin still waiting. If pin 1 was just used, its mark is
    // kDone, so j stops at 2.
    for (int j = 1; j <= 4; ++j)
        if (platePins[j]->getOpacity() == kInPlace) {
            handHint(0.6f, platePins[j]->getPosition() + kHintOffset,
                     pins[j]->getPosition() + kHintOffset);
            return;
        }
}

void PhotoFrameTask::glassBack() {
    levelkit::playLater(room().background, 0.3f, "glass_put_in_plate.mp3");
    plateGlass->runAction(act::seq(act::moveTo(0.3f, frameGlass->getPosition()), act::hide()));
    frameGlass->runAction(act::seq(act::wait(0.3f), act::show()));
    // The plate leaves only once the glass has landed in the frame, as both wait out the same 0.3
    // s flight.
    plate->runAction(act::seq(act::wait(0.3f), act::moveTo(1.f, pt(kPlateGone)),
                              act::call([this] { step = kClosing; })));
    end(kEnd);
}

}  // namespace third_room_repair
