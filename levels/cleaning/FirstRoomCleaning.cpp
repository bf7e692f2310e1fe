/*
 * Lays out a room from constant tables and registers six tasks on its sprites. buildRoom creates
 * the sprites first because each task is handed the sprite of its object, then sets the rules, tap
 * order and touch route, and adds the tasks last. Node values index the sprite array while task
 * values number the popups; the two orders differ and must not be mixed.
 */
#include "levels/cleaning/FirstRoomCleaning.h"

#include "engine/Sprite.h"
#include "levels/cleaning/first_room_cleaning/ArmchairTask.h"
#include "levels/cleaning/first_room_cleaning/CupboardTask.h"
#include "levels/cleaning/first_room_cleaning/FramesTask.h"
#include "levels/cleaning/first_room_cleaning/SofaTask.h"
#include "levels/cleaning/first_room_cleaning/StairsTask.h"
#include "levels/cleaning/first_room_cleaning/TableTask.h"
#include "levels/kit/RoomRows.h"

namespace {

// The room, in drawing order.
enum RoomNode {
    kBackgroundNode,
    kFramesNode,
    kStairsNode,
    kSofaNode,
    kCupboardNode,
    kChairNode,
    kTableNode,
    kLampNode,
    kWoodenChairNode,
};
// Rows must stay in RoomNode order: the sofa is row 3 counting from 0, and room[kSofaNode] reads
// entry 3. Moving a row alone still compiles but gives a task another object's sprite.
constexpr levelkit::RoomRow kRoom[] = {
    {{"FirstRoomRepair_Bg.png", {512, 384}}},  {{"FRClean_Frame1.png", {515, 556}}},
    {{"FRClean_Stairs1.png", {74, 491}}},      {{"FRClean_Sofa1.png", {539, 330}}},
    {{"FRClean_Cupboard1.png", {794, 402}}},   {{"FRClean_Chair1.png", {845, 153}}},
    {{"FRClean_Table1.png", {511, 106}}},      {{"FRClean_Light.png", {264, 573}}},
    {{"FRClean_WoodenChair.png", {181, 155}}},
};
constexpr int kRoomCount = static_cast<int>(sizeof kRoom / sizeof kRoom[0]);

// Tasks in popup order; a room tap tests stairs, frames, table, armchair,
// cupboard, sofa.
enum TaskNumber { kStairs = 1, kFrames, kSofa, kTable, kArmchair, kCupboard };
// As numbers this is 1, 2, 4, 5, 6, 3, so the sofa is tested last although its popup is third.
const std::vector<int> kTapOrder{kStairs, kFrames, kTable, kArmchair, kCupboard, kSofa};
// Task arrows 1 to 6 stand over the stairs, frames, sofa, table, cupboard
// and armchair.
using levelkit::ArrowRow;
constexpr ArrowRow kArrows[] = {
    ArrowRow::down({46, 528}, kStairs).atZ(1),    ArrowRow::down({514, 610}, kFrames).atZ(1),
    ArrowRow::down({535, 416}, kSofa).atZ(1),     ArrowRow::down({528, 201}, kTable).atZ(1),
    ArrowRow::down({914, 598}, kCupboard).atZ(1), ArrowRow::down({854, 224}, kArmchair).atZ(1),
};

}  // namespace

bool FirstRoomCleaning::buildRoom() {
    engine::Sprite* room[kRoomCount] = {};
    if (!addRoom(kRoom, room) || !addArrows(kArrows)) return false;
    background = room[kBackgroundNode];

    levelkit::RoomRules rules;
    rules.popupZ = 5;
    setRules(rules);
    setRoomTapOrder(kTapOrder);
    // A touch end that lets a held tool go stops its work sound first.
    levelkit::TouchRoute route;
    route.stop = levelkit::SoundAtEnd::WhenHolding;
    setRoute(route);
    using namespace first_room_cleaning;
    // No task number is passed, so the calls must follow TaskNumber; && runs them left to right
    // and stops at the first failure.
    return addTask<StairsTask>(room[kStairsNode]) && addTask<FramesTask>(room[kFramesNode]) &&
           addTask<SofaTask>(room[kSofaNode]) && addTask<TableTask>(room[kTableNode]) &&
           addTask<ArmchairTask>(room[kChairNode]) && addTask<CupboardTask>(room[kCupboardNode]);
}
