/*
 * Runs two stages, the clothes and then the door, both driven by washerFunc, which works out from
 * the current state what comes next. The clothes' tags tell what is in the basket, dueCloth which
 * one may be picked up, and doorPrompt and doorClosed how far the door has come. The drag and tap
 * rules test these fields, and the moves they start call washerFunc again later, so every change
 * of state must be made before that call.
 */
#include "levels/cleaning/store_room_cleaning/WasherTask.h"

#include "engine/Act.h"
#include "levels/kit/InputLock.h"
#include "levels/kit/Level.h"
#include "services/Hint.h"

namespace store_room_cleaning {
namespace {

using engine::Vec2;

constexpr Opening kOpening{"put all clothes in the basket.mp3", 0.f, nullptr};

constexpr Vec2 kHomes[WasherTask::kClothes] = {
    {275, 221}, {325, 74}, {393, 123}, {339, 204}, {527, 403}};
constexpr Vec2 kDoorOpen{511, 365}, kDoorClosed{292, 365};
constexpr float kOpenDoorWidth = 0.65f;  // the open door, seen edge-on
constexpr Vec2 kOverBasket{798, 285};    // where the hand sweeps to
constexpr float kRimY = 450;
// A cloth goes from 4 to 5 while held and to 2 at the rim, so the basket's front (3) covers it and
// the back (1) stays behind it.
constexpr int kBackZ = 1, kInsideZ = 2, kFrontZ = 3, kClothZ = 4, kHeldZ = 5;
constexpr float kMove = 0.4f;
constexpr float kLock = 0.5f;
constexpr float kSquash = 0.6f;  // a cloth in the basket, vertically
constexpr float kAfterDoor = 0.5f;
constexpr float kCloseAfter = 2.f;

}  // namespace

WasherTask::WasherTask(Frame& frame, Sprite* roomWasher, Sprite* roomClothes)
    : CarryTask(frame, kOpening, roomWasher), roomClothes(roomClothes) {}

bool WasherTask::build() {
    add("Layer_WashingMechine_Bg.png", {512, 384});
    basketBack = add("Layer_WashingMechine_Bucket_1.png", {795, 122}, kBackZ);
    basketFront = add("Layer_WashingMechine_Bucket_2.png", {794, 191}, kFrontZ);
    door = add("Layer_WashingMechine_Door.png", kDoorOpen);
    door->setScale(kOpenDoorWidth * level().board().sx, level().board().sy);
    door->setFlippedX(true);
    for (int g = 1; g <= kClothes; ++g) {
        clothes[g] = add(engine::format("Layer_Dirty_Clothes_%d.png", g), kHomes[g - 1], kClothZ);
        clothes[g]->setTag(g);
    }
    addRules();
    return true;
}

void WasherTask::washerFunc() {
    if (hasEnded()) return;
    if (!held.isDragging()) {
        // There is no break, so the highest number still outside wins: with only cloth 5 in the
        // basket, the hand and dueCloth end on 4.
        for (int g = 1; g <= kClothes; ++g) {
            if (clothes[g]->getTag() == kInBasket) continue;
            hint().HideHandHint();
            handHint(0.2f, clothes[g]->getPosition(), pt(kOverBasket));
            dueCloth = g;
        }
    }
    for (const Sprite* cloth : clothes)
        if (cloth->getTag() != kInBasket) return;
    // The first call with all clothes in only prompts for the door; a later one ends the task if
    // the door is closed and otherwise does nothing.
    if (!doorPrompt) {
        doorPrompt = true;
        pressHint(0.2f, door->getPosition());
        levelkit::playOnce("Tap to close Washing Machine Door.mp3");
    } else if (doorClosed) {
        finish(kCloseAfter, [this] {
            roomObject()->setTexture("Washing_Mechine_2.png");
            roomClothes->setVisible(false);
        });
    }
}

// Only the cloth the hand points at is taken, and a cloth in the basket is
// not taken out again; once all are in, a tap on the open door closes it,
// and only that ends the task.
void WasherTask::addRules() {
    levelkit::StepRule& rule =
        drag(0, pieces(clothes))
            .when([this](int g) { return g == dueCloth && clothes[g]->getTag() != kInBasket; })
            .keepHint()
            .pickSound(levelkit::PickSound::Last)
            .picked([this](int g) {
                clothes[g]->setLocalZOrder(kHeldZ);
                hint().HideHandHint();
            })
            .onto(basketFront)
            .hit([this](int g, int) { putInBasket(clothes[g]); });
    homeOnMiss(
        rule, clothes, [](int g) { return kHomes[g - 1]; },
        {kMove, kClothZ, kLock, [this] { washerFunc(); }}, [this](int) { dueCloth = 0; });
    tap(0, {door}).when([this](int) { return doorPrompt && !doorClosed; }).picked([this](int) {
        closeDoor();
    });
}

void WasherTask::closeDoor() {
    // Set at once, so the tap rule refuses a second tap during the 0.5 s before washerFunc runs.
    doorClosed = true;
    door->setFlippedX(false);
    door->setScale(openScale());
    door->setPosition(pt(kDoorClosed));
    hint().HideHandHint();
    frame().background->runAction(
        act::seq(act::wait(kAfterDoor), act::call([this] { washerFunc(); })));
    level().tapSound();
}

void WasherTask::putInBasket(Sprite* cloth) {
    level().putSoundLater(kMove);
    const float sx = level().board().sx, sy = level().board().sy;
    // The x is taken from the placed basket and needs no scaling, while kRimY is in design units
    // and does.
    cloth->runAction(act::seq(act::moveTo(kMove, {basketFront->getPositionX(), kRimY * sy}),
                              act::call([this, cloth] {
                                  cloth->setLocalZOrder(kInsideZ);
                                  washerFunc();
                              }),
                              act::together(act::moveTo(kMove, basketBack->getPosition()),
                                            act::scaleTo(kMove, sx, kSquash * sy))));
    // Tagged while the cloth is still moving: dueCloth names it until washerFunc runs at the rim
    // 0.4 s later, and that call must already count it as in.
    cloth->setTag(kInBasket);
    levelkit::holdInput(this, kLock);
}

}  // namespace store_room_cleaning
