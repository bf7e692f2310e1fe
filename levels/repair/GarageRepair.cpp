#include "levels/repair/GarageRepair.h"

#include <cstddef>

#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "levels/repair/garage_repair/CarTask.h"
#include "levels/repair/garage_repair/ExtinguisherTask.h"
#include "levels/repair/garage_repair/LampTask.h"
#include "levels/repair/garage_repair/ShutterTask.h"
#include "levels/repair/garage_repair/SkateboardTask.h"
#include "levels/repair/garage_repair/TyreTask.h"

using engine::Vec2;

namespace {

constexpr levelkit::PictureAt kBackBackground{"GarageRepair_BackBg.png", {512, 384}};
// The shutter shows through the door opening of the room picture, drawn
// over it; it stands as it is, not scaled by the board.
constexpr levelkit::PictureAt kShutterBar{"GarageRepair_Shutter.png", {511, 479}};
constexpr levelkit::PictureAt kBackground{"GarageRepair_Bg.png", {512, 384}};

// The broken objects, in drawing order.
enum Object { kSkateboardObject, kExtinguisherObject, kCarObject, kLampObject, kTyreObject };
constexpr levelkit::RoomRow kObjects[] = {
    {{"GR_Skating1.png", {95, 177}}}, {{"GR_Cylinder1.png", {232, 420}}},
    {{"GR_Car1.png", {499, 206}}},    {{"GR_LampOff.png", {778, 613}}},
    {{"GR_Tyre1.png", {959, 176}}},
};
constexpr std::size_t kObjectCount = sizeof kObjects / sizeof kObjects[0];

// Task arrows 1 to 6: they point down and bob downwards, but the lamp's,
// which points at the lamp from its left and bobs sideways.
constexpr int kArrowZ = 1;
using Room = GarageRepair;
using levelkit::ArrowRow;
constexpr ArrowRow kArrows[] = {
    ArrowRow::down({116, 281}, Room::kSkateboard).atZ(kArrowZ),
    ArrowRow::down({245, 525}, Room::kExtinguisher).atZ(kArrowZ),
    ArrowRow::down({388, 326}, Room::kCar).atZ(kArrowZ),
    ArrowRow::down({510, 454}, Room::kShutter).atZ(kArrowZ),
    {{{710, 630}, -90, {-10, 0}}, Room::kLamp, false, kArrowZ},
    ArrowRow::down({942, 278}, Room::kTyre).atZ(kArrowZ),
};
constexpr int kPopupZ = 1;  // added after the arrows, so an open popup covers them

}  // namespace

bool GarageRepair::buildRoom() {
    levelkit::RoomRules rules;
    rules.tasks = kTasks;
    rules.popupZ = kPopupZ;
    rules.touchEndDrops = false;
    setRules(rules);

    addSprite(this, kBackBackground);
    engine::ProgressTimer* shutterBar =
        engine::ProgressTimer::create(engine::Sprite::create(kShutterBar.picture));
    if (shutterBar == nullptr) return false;
    shutterBar->setType(engine::ProgressTimer::Type::Bar);
    shutterBar->setMidpoint({0, 1});
    shutterBar->setBarChangeRate({0, 1});
    shutterBar->setPercentage(100);
    shutterBar->setPosition(pt(kShutterBar.spot));
    addChild(shutterBar);
    background = addSprite(this, kBackground);

    engine::Sprite* objects[kObjectCount] = {};
    if (!addRoom(kObjects, objects)) return false;
    if (!addArrows(kArrows)) return false;

    using namespace garage_repair;
    const levelkit::Task* tasks[] = {
        addTask<SkateboardTask>(objects[kSkateboardObject]),
        addTask<ExtinguisherTask>(objects[kExtinguisherObject]),
        addTask<CarTask>(objects[kCarObject]),
        addTask<ShutterTask>(shutterBar),
        addTask<LampTask>(objects[kLampObject]),
        addTask<TyreTask>(objects[kTyreObject]),
    };
    for (const levelkit::Task* task : tasks)
        if (task == nullptr) return false;
    return true;
}
