/*
 * Builds the store room from a table of sprites and a table of arrows, then connects the sprites
 * to six repair tasks. buildRoom places the sprites before the arrows, sets the touch route and
 * adds the tasks last. Sprites reach the tasks through a local array indexed by RoomNode. If a
 * step fails, the later ones are skipped and the result is false.
 */
#include "levels/repair/StoreRoomRepair.h"

#include <utility>

#include "engine/Sprite.h"
#include "levels/repair/store_room_repair/BoardTask.h"
#include "levels/repair/store_room_repair/BulbTask.h"
#include "levels/repair/store_room_repair/HeaterTask.h"
#include "levels/repair/store_room_repair/LadderTask.h"
#include "levels/repair/store_room_repair/WallTask.h"
#include "levels/repair/store_room_repair/WasherTask.h"

namespace {

// The room, in drawing order.
enum RoomNode {
    // The order must match the rows of kRoom, since a value picks both the row and the placed
    // sprite: kHeaterNode is 8, and row 8, counted from 0, is StoreRoom_Geaser.png.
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
constexpr levelkit::RoomRow kRoom[] = {
    {{"StoreRoomRepair_Bg.png", {512, 384}}},
    {{"StoreRoom_MiscObj1.png", {199, 250}}},
    {{"StoreRoom_MiscObj2.png", {364, 376}}},
    {{"StoreRoom_MiscObj3.png", {489, 248}}},
    {{"StoreRoom_MiscObj4.png", {574, 276}}},
    {{"StoreRoom_Ladder.png", {77, 479}}},
    {{"StoreRoom_Crack.png", {745, 548}}},
    {{"StoreRoom_WashingMachine.png", {739, 316}}},
    {{"StoreRoom_Geaser.png", {928, 491}}},
    {{"StoreRoom_GeaserDrop1.png", {948, 613}}},
    {{"StoreRoom_GeaserDrop2.png", {950, 593}}},
    {{"StoreRoom_ElectricBoardDust.png", {503, 577}}},
    {{"StoreRoom_ElectricBoard.png", {422, 592}}},
    {{"StoreRoom_Light.png", {592, 678}}},
};
// Taken from the table, so the local array in buildRoom grows with it; the 14 rows now give
// indices 0 to 13.
constexpr int kRoomCount = static_cast<int>(sizeof kRoom / sizeof kRoom[0]);

// The task arrows, added before the popups so that an open popup covers
// them. The ladder's points left and bobs sideways; the bulb's and the
// heater's are flipped upside down.
constexpr levelkit::ArrowRow kArrows[] = {
    {{{170, 521}, 90, {-10, 0}}, StoreRoomRepair::kLadder},
    levelkit::ArrowRow::down({515, 607}, StoreRoomRepair::kBoard),
    levelkit::ArrowRow::down({596, 537}, StoreRoomRepair::kBulb).flipped(),
    levelkit::ArrowRow::down({754, 603}, StoreRoomRepair::kWall),
    levelkit::ArrowRow::down({943, 529}, StoreRoomRepair::kHeater).flipped(),
    levelkit::ArrowRow::down({746, 384}, StoreRoomRepair::kWasher),
};

}  // namespace

bool StoreRoomRepair::buildRoom() {
    engine::Sprite* room[kRoomCount] = {};
    if (!addRoom(kRoom, room) || !addArrows(kArrows)) return false;
    background = room[kBackgroundNode];
    levelkit::TouchRoute route;
    route.moved = levelkit::toOpenTask();
    setRoute(std::move(route));

    using namespace store_room_repair;
    // Tasks go in by number, ladder 1 to washer 6, and the first failure ends the chain. The board
    // is passed before its dust, the reverse of their drawing order, so the arguments must not be
    // sorted by node.
    return addTask<LadderTask>(room[kLadderNode]) &&
           addTask<BoardTask>(room[kBoardNode], room[kBoardDustNode]) &&
           addTask<BulbTask>(room[kLightNode]) && addTask<WallTask>(room[kCrackNode]) &&
           addTask<HeaterTask>(room[kHeaterNode], room[kHeaterDrop1Node], room[kHeaterDrop2Node]) &&
           addTask<WasherTask>(room[kWasherNode]);
}
