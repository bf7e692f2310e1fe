/*
 * Builds the room of the level from tables: first the background and furniture, then an arrow for
 * each of the six tasks, then the tasks themselves, each given the room sprite or sprites it
 * repairs. The order matters, because the tasks take their sprites from the array that addRoom
 * fills. A stage that fails skips the later ones and makes buildRoom return false.
 */
#include "levels/repair/FirstRoomRepair.h"

#include "engine/Sprite.h"
#include "levels/repair/first_room_repair/FramesTask.h"
#include "levels/repair/first_room_repair/LampTask.h"
#include "levels/repair/first_room_repair/SewingTask.h"
#include "levels/repair/first_room_repair/TableTask.h"
#include "levels/repair/first_room_repair/WoodenChairTask.h"

namespace {

// The room, in drawing order.
enum RoomNode {
    kBackgroundNode,
    kMisc1Node,
    kMisc2Node,
    kFramesNode,
    kArmchairNode,
    kTableNode,
    kSofaNode,
    kLampNode,
    kChair0Node,
    kChair1Node,
};
// The row order must match RoomNode, since buildRoom picks sprites by enumerator: kLampNode is 7,
// and row 7, counted from 0, is FRRepair_Light1.png.
constexpr levelkit::RoomRow kRoom[] = {
    {{"FirstRoomRepair_Bg.png", {512, 384}}},    {{"FRRepair_MiscObj1.png", {74, 491}}},
    {{"FRRepair_MiscObj2.png", {900, 443}}},     {{"FRRepair_Frame1.png", {515, 576}}},
    {{"FRRepair_Chair1.png", {845, 153}}},       {{"FRRepair_Table1.png", {511, 106}}},
    {{"FRRepair_Sofa1.png", {539, 330}}},        {{"FRRepair_Light1.png", {264, 573}}},
    {{"FRRepair_WoodenChair0.png", {181, 155}}}, {{"FRRepair_WoodenChair1.png", {288, 24}}},
};
constexpr int kRoomCount = static_cast<int>(sizeof kRoom / sizeof kRoom[0]);

// The task arrows, added before the popups so that an open popup covers
// them: the lamp's and the frames' point left and bob sideways, the others
// point down and bob vertically.
constexpr levelkit::ArrowRow kArrows[] = {
    {{{348, 585}, 90, {-10, 0}}, FirstRoomRepair::kLamp},
    {{{647, 579}, 90, {-10, 0}}, FirstRoomRepair::kFrames},
    levelkit::ArrowRow::down({516, 334}, FirstRoomRepair::kSofa),
    levelkit::ArrowRow::down({812, 188}, FirstRoomRepair::kArmchair),
    levelkit::ArrowRow::down({204, 188}, FirstRoomRepair::kWoodenChair),
    levelkit::ArrowRow::down({520, 211}, FirstRoomRepair::kTable),
};

}  // namespace

bool FirstRoomRepair::buildRoom() {
    engine::Sprite* room[kRoomCount] = {};
    if (!addRoom(kRoom, room) || !addArrows(kArrows)) return false;
    background = room[kBackgroundNode];

    using namespace first_room_repair;
    // The chain stops at the first task that cannot be added. Sofa and armchair share one class
    // and differ in the description passed.
    return addTask<LampTask>(room[kLampNode]) && addTask<FramesTask>(room[kFramesNode]) &&
           addTask<SewingTask>(SewingTask::sofa(), room[kSofaNode]) &&
           addTask<SewingTask>(SewingTask::armchair(), room[kArmchairNode]) &&
           addTask<WoodenChairTask>(room[kChair0Node], room[kChair1Node]) &&
           addTask<TableTask>(room[kTableNode]);
}
