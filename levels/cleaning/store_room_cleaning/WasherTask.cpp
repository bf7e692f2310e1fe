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
    return true;
}

void WasherTask::washerFunc() {
    if (hasEnded()) return;
    if (!holding) {
        for (int g = 1; g <= kClothes; ++g) {
            if (clothes[g]->getTag() == kInBasket) continue;
            hint().HideHandHint();
            handHint(0.2f, clothes[g]->getPosition(), pt(kOverBasket));
            selectedItem = g;
        }
    }
    for (const Sprite* cloth : clothes)
        if (cloth->getTag() != kInBasket) return;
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

// A cloth in the basket is not taken out again: only the door's closing
// ends the task.
void WasherTask::began(Vec2 p) {
    if (decltype(clothes)::holds(selectedItem)) {
        Sprite* cloth = clothes[selectedItem];
        if (cloth->getTag() != kInBasket && cloth->getBoundingBox().containsPoint(p)) {
            holding = true;
            cloth->setLocalZOrder(kHeldZ);
            hint().HideHandHint();
            level().tapSound();
            return;
        }
    }
    if (!door->getBoundingBox().containsPoint(p) || !doorPrompt || doorClosed) return;
    doorClosed = true;
    door->setFlippedX(false);
    door->setScale(openScale());
    door->setPosition(pt(kDoorClosed));
    hint().HideHandHint();
    frame().background->runAction(
        act::seq(act::wait(kAfterDoor), act::call([this] { washerFunc(); })));
    level().tapSound();
}

void WasherTask::ended(Vec2) {
    if (!holding || !decltype(clothes)::holds(selectedItem)) return;
    holding = false;
    Sprite* cloth = clothes[selectedItem];
    if (cloth->getBoundingBox().intersectsRect(basketFront->getBoundingBox())) {
        level().putSoundLater(kMove);
        const float sx = level().board().sx, sy = level().board().sy;
        cloth->runAction(act::seq(act::moveTo(kMove, {basketFront->getPositionX(), kRimY * sy}),
                                  act::call([this, cloth] {
                                      cloth->setLocalZOrder(kInsideZ);
                                      washerFunc();
                                  }),
                                  act::together(act::moveTo(kMove, basketBack->getPosition()),
                                                act::scaleTo(kMove, sx, kSquash * sy))));
        cloth->setTag(kInBasket);
        levelkit::holdInput(this, kLock);
    } else {
        sendHome(selectedItem, kHomes[selectedItem - 1], kMove, kClothZ, kLock,
                 [this] { washerFunc(); });
    }
}

}  // namespace store_room_cleaning
