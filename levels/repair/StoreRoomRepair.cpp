#include "levels/repair/StoreRoomRepair.h"

#include "engine/Sprite.h"
#include "levels/repair/store_room_repair/BoardTask.h"
#include "levels/repair/store_room_repair/BulbTask.h"
#include "levels/repair/store_room_repair/HeaterTask.h"
#include "levels/repair/store_room_repair/LadderTask.h"
#include "levels/repair/store_room_repair/WallTask.h"
#include "levels/repair/store_room_repair/WasherTask.h"

using engine::Vec2;

namespace {

// The room, in drawing order.
enum RoomNode {
    kBackgroundNode,
    kClutter1Node,
    kClutter2Node,
    kClutter3Node,
    kClutter4Node,
    kLadderNode,
    kCrackNode,
    kWasherNode,
    kHeaterNode,
    kHeaterDrop1Node,
    kHeaterDrop2Node,
    kBoardDustNode,
    kBoardNode,
    kLightNode,
};
constexpr levelkit::PictureAt kRoom[] = {
    {"StoreRoomRepair_Bg.png", {512, 384}},      {"StoreRoom_MiscObj1.png", {199, 250}},
    {"StoreRoom_MiscObj2.png", {364, 376}},      {"StoreRoom_MiscObj3.png", {489, 248}},
    {"StoreRoom_MiscObj4.png", {574, 276}},      {"StoreRoom_Ladder.png", {77, 479}},
    {"StoreRoom_Crack.png", {745, 548}},         {"StoreRoom_WashingMachine.png", {739, 316}},
    {"StoreRoom_Geaser.png", {928, 491}},        {"StoreRoom_GeaserDrop1.png", {948, 613}},
    {"StoreRoom_GeaserDrop2.png", {950, 593}},   {"StoreRoom_ElectricBoardDust.png", {503, 577}},
    {"StoreRoom_ElectricBoard.png", {422, 592}}, {"StoreRoom_Light.png", {592, 678}},
};
constexpr int kRoomCount = static_cast<int>(sizeof kRoom / sizeof kRoom[0]);

// Task arrows 1 to 6. The ladder's points left and bobs sideways; the
// bulb's and the heater's are flipped upside down.
struct ArrowRow {
    levelkit::TaskArrowSpot spot;
    bool flipped;
};
constexpr ArrowRow kArrows[] = {
    {{{170, 521}, 90, {-10, 0}}, false}, {{{515, 607}, 0, {0, -10}}, false},
    {{{596, 537}, 0, {0, -10}}, true},   {{{754, 603}, 0, {0, -10}}, false},
    {{{943, 529}, 0, {0, -10}}, true},   {{{746, 384}, 0, {0, -10}}, false},
};

}  // namespace

bool StoreRoomRepair::buildRoom() {
    engine::Sprite* room[kRoomCount] = {};
    for (int i = 0; i < kRoomCount; ++i) room[i] = addSprite(this, kRoom[i]);
    background = room[kBackgroundNode];

    // The arrows go in before the popups, so an open popup covers them.
    levelkit::Slots<engine::Sprite*, kTasks> arrows;
    for (int i = 1; i <= kTasks; ++i) {
        arrows[i] = levelkit::addTaskArrow(this, kArrows[i - 1].spot, board());
        arrows[i]->setFlippedY(kArrows[i - 1].flipped);
    }

    using namespace store_room_repair;
    levelkit::Task* tasks[] = {
        addTask<LadderTask>(room[kLadderNode]),
        addTask<BoardTask>(room[kBoardNode], room[kBoardDustNode]),
        addTask<BulbTask>(room[kLightNode]),
        addTask<WallTask>(room[kCrackNode]),
        addTask<HeaterTask>(room[kHeaterNode], room[kHeaterDrop1Node], room[kHeaterDrop2Node]),
        addTask<WasherTask>(room[kWasherNode]),
    };
    for (int i = 1; i <= kTasks; ++i) {
        if (tasks[i - 1] == nullptr) return false;
        tasks[i - 1]->setArrow(arrows[i]);
    }
    return true;
}

void StoreRoomRepair::touchMoved(Vec2 p) {
    TaskRoom::touchMoved(p);
    levelkit::Task* heater = task(kHeater);
    if (heater != nullptr && heater->isOpen())
        static_cast<store_room_repair::HeaterTask*>(heater)->rub(p);
}
