#include "levels/repair/garage_repair/LampTask.h"

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Picking.h"
#include "services/Hint.h"

namespace garage_repair {
namespace {

using engine::Vec2;
using levelkit::kAvailable;  // a bulb that may be picked
using levelkit::kUsed;       // the old bulb, put on the plate

constexpr levelkit::PictureAt kBackground{"GR_PopLightBG.png", {512, 384}};
constexpr levelkit::PictureAt kLampBody{"GR_PopLight2_2.png", {510, 244}};
constexpr levelkit::PictureAt kBulb{"GR_Bulb0.png", {509, 306}};
constexpr levelkit::PictureAt kSocket{"GR_PopLight1.png", {508, 361}};
constexpr levelkit::PictureAt kPlate{"WashingPop_Plate.png", {779, 87}};
constexpr levelkit::PictureAt kPlateBulb{"GR_Bulb0.png", {742, 176}};
constexpr const char* kNewBulb = "GR_Bulb1.png";
constexpr const char* kLitBulb = "GR_Bulb2.png";

// Where the bulb stands unscrewed: the old one returns here when it is let go
// short of the plate, and the new one waits here, hidden.
constexpr Vec2 kUnscrewed{509, 266};
constexpr float kTurnTime = 0.3f;
constexpr float kUnscrewedY = 266.f, kScrewedInY = 306.f;  // on the board
constexpr int kTurnsOut = 4, kTurnsIn = 8;                 // the counter is never reset

constexpr float kToPlate = 0.3f;
constexpr float kPlateBulbShows = 0.3f, kPlateBulbWaits = 1.f, kTrip = 1.f;
constexpr float kPlateLeaves = 1.3f;
constexpr float kIntoSocket = 0.2f, kPlateGoesAfter = 0.2f;
constexpr float kLightsAfter = 0.3f;
// The first rub is armed with the opening's second sentence.
constexpr float kRubArmed = 0.5f + 1.39f;

constexpr Vec2 kRubHintFrom{481, 217}, kRubHintTo{582, 217};
constexpr Vec2 kSocketSide{514, 197}, kPlateSide{747, 114};
constexpr float kRubHintDelay = 0.6f;

constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.5f).burst(0.f);

}  // namespace

bool LampTask::build() {
    setOpening({"fix the broken lamp.mp3", 1.39f, "remove the broken lamp.mp3"});
    add(kBackground);
    add(kLampBody);
    bulb = add(kBulb);
    bulb->setOpacity(kAvailable);
    add(kSocket);
    plate = add(kPlate);
    plateBulb = add(kPlateBulb);
    plateBulb->setVisible(false);
    plateBulb->setOpacity(kAvailable);

    // Steps 0 and 3 turn the bulb; no touch picks it, the task arms it.
    unscrewing = &movesOnly(0, [this](Vec2 p) {
        turn(p, {-10.f, kUnscrewedY, kTurnsOut, &LampTask::unscrewed});
    });
    screwing = &movesOnly(3, [this](Vec2 p) {
        turn(p, {10.f, kScrewedInY, kTurnsIn, &LampTask::screwedIn});
    });
    // Step 1: the old bulb onto the plate. The move that made the last turn
    // may carry it on without a pick; let go short, it always returns to
    // where it stood unscrewed.
    oldBulbDrag = &drag(1, {bulb})
                       .idle()
                       .mark(kAvailable)
                       .onto(plateBulb)
                       .backTo(pt(kUnscrewed))
                       .hit([this](int, int) { oldBulbOnPlate(); })
                       .missed([this](int) { toPlateHint(0.3f); });
    // Step 2: the new bulb from the plate into the socket.
    drag(2, {plateBulb})
        .idle()
        .mark(kAvailable)
        .onto(bulb)
        .hit([this](int, int) { newBulbInSocket(); })
        .missed([this](int) { toSocketHint(0.2f); });
    return true;
}

void LampTask::open() {
    GarageTask::open();
    runAction(act::seq(act::wait(kRubArmed), act::call([this] { arm(bulb, *unscrewing); })));
}

void LampTask::showOpeningHint() {
    rubHint();
}

void LampTask::showRepaired() {
    roomObject()->setVisible(false);
}

void LampTask::rubHint() {
    handHint(kRubHintDelay, pt(kRubHintFrom), pt(kRubHintTo));
}

void LampTask::toPlateHint(float delay) {
    handHint(delay, pt(kSocketSide), pt(kPlateSide));
}

void LampTask::toSocketHint(float delay) {
    handHint(delay, pt(kPlateSide), pt(kSocketSide));
}

void LampTask::turn(Vec2 p, const Turning& turning) {
    if (!bulb->getBoundingBox().containsPoint(p) || !levelkit::isIdle(bulb)) return;
    turns += 1;
    if (bulb->getPositionY() != turning.stopY * level().board().sy)
        bulb->runAction(act::moveBy(kTurnTime, {0, turning.dy}));
    if (turns == turning.lastTurn) (this->*turning.done)();
}

void LampTask::unscrewed() {
    hint().HideHandHint();
    toPlateHint(0.2f);
    step = 1;
    // The dragging flag stays set: the same finger carries the bulb on.
    held.take(bulb, 1, oldBulbDrag);
}

void LampTask::oldBulbOnPlate() {
    bulb->setOpacity(kUsed);
    bulb->runAction(act::seq(act::moveTo(kToPlate, plateBulb->getPosition()), act::hide(),
                             act::place(pt(kUnscrewed)), act::call([this] {
                                 levelkit::playOnce("both_lamp_put_in_plate.mp3");
                                 bulb->setTexture(kNewBulb);
                             })));
    const Vec2 bulbHome = plateBulb->getPosition(), plateHome = plate->getPosition();
    const Vec2 away{kParkShift, 0};
    plateBulb->runAction(act::seq(
        act::wait(kPlateBulbShows), act::show(), act::wait(kPlateBulbWaits),
        act::moveTo(kTrip, bulbHome + away), act::call([this] { plateBulb->setTexture(kNewBulb); }),
        act::moveTo(kTrip, bulbHome),
        act::call([] { levelkit::playOnce("attach the new lamp.mp3"); })));
    plate->runAction(act::seq(act::wait(kPlateLeaves), act::moveTo(kTrip, plateHome + away),
                              act::moveTo(kTrip, plateHome), act::call([this] {
                                  step = 2;
                                  toSocketHint(0.2f);
                              })));
}

void LampTask::newBulbInSocket() {
    plateBulb->runAction(
        act::seq(act::moveTo(kIntoSocket, bulb->getPosition()), act::scaleTo(0.f, 0.f)));
    bulb->runAction(act::seq(act::wait(kIntoSocket), act::show(), act::call([this] {
                                 arm(bulb, *screwing);
                                 step = 3;
                                 rubHint();
                             })));
    plate->runAction(act::seq(act::wait(kPlateGoesAfter),
                              act::moveTo(kTrip, plate->getPosition() + Vec2(kParkShift, 0))));
}

void LampTask::screwedIn() {
    hint().HideHandHint();
    bulb->runAction(act::seq(act::wait(kLightsAfter), act::call([this] {
                                 levelkit::playOnce("lamp_shade_new_attach.mp3");
                                 bulb->setTexture(kLitBulb);
                             })));
    disarm();
    step = 4;
    finish(kEnd);
}

}  // namespace garage_repair
