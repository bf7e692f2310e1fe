#include "levels/repair/SecondRoomRepair.h"

#include <cstddef>

#include "engine/Sprite.h"
#include "levels/repair/second_room_repair/ClockTask.h"
#include "levels/repair/second_room_repair/FloorTask.h"
#include "levels/repair/second_room_repair/LampTask.h"
#include "levels/repair/second_room_repair/PotTask.h"
#include "levels/repair/second_room_repair/SofaTask.h"
#include "levels/repair/second_room_repair/TvTask.h"

namespace {

// The room, in drawing order: the background, three decorations no touch
// reaches, then the six objects in task order; the sofa stands in front of
// the arrows.
enum RoomNode {
    kBackgroundNode,
    kMisc1Node,
    kMisc2Node,
    kMisc3Node,
    kFloorNode,
    kSofaNode,
    kPotNode,
    kClockNode,
    kLampNode,
    kTvNode,
};
constexpr levelkit::RoomRow kRoom[] = {
    {{"SecondRoomRepair_Bg.png", {512, 384}}}, {{"SRRepair_MiscObj1.png", {69, 488}}},
    {{"SRRepair_MiscObj2.png", {498, 80}}},    {{"SRRepair_MiscObj3.png", {867, 599}}},
    {{"SRRepair_FloorBreak.png", {121, 156}}}, {{"SRRepair_Sofa1.png", {514, 260}}, 1},
    {{"SRRepair_Pot1.png", {297, 558}}},       {{"SRRepair_Clock1.png", {523, 610}}},
    {{"SRRepair_Lamp1.png", {717, 422}}},      {{"SRRepair_TV1.png", {874, 233}}},
};
constexpr std::size_t kRoomCount = sizeof kRoom / sizeof kRoom[0];

// Task arrows 1 to 6: the clock's is turned to point at it from the side
// and bobs sideways, the others point down and bob vertically.
using Room = SecondRoomRepair;
using levelkit::ArrowRow;
constexpr ArrowRow kArrows[] = {
    ArrowRow::down({118, 163}, Room::kFloor), ArrowRow::down({496, 344}, Room::kSofa),
    ArrowRow::down({288, 614}, Room::kPot),   {{{613, 609}, 90, {-10, 0}}, Room::kClock},
    ArrowRow::down({733, 596}, Room::kLamp),  ArrowRow::down({902, 389}, Room::kTV),
};
// Above the arrows and every room object.
constexpr int kPopupZ = 5;

}  // namespace

bool SecondRoomRepair::buildRoom() {
    levelkit::RoomRules rules;
    rules.popupZ = kPopupZ;
    setRules(rules);

    engine::Sprite* room[kRoomCount] = {};
    if (!addRoom(kRoom, room)) return false;
    background = room[kBackgroundNode];

    // The arrows go in after the room objects, at their z-order, so that
    // they are drawn over them but under the sofa.
    if (!addArrows(kArrows)) return false;

    using namespace second_room_repair;
    const levelkit::Task* tasks[] = {
        addTask<FloorTask>(room[kFloorNode]), addTask<SofaTask>(room[kSofaNode]),
        addTask<PotTask>(room[kPotNode]),     addTask<ClockTask>(room[kClockNode]),
        addTask<LampTask>(room[kLampNode]),   addTask<TvTask>(room[kTvNode]),
    };
    for (const levelkit::Task* task : tasks)
        if (task == nullptr) return false;
    return true;
}
