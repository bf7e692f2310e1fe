#include "levels/repair/SecondRoomRepair.h"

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
struct RoomRow {
    levelkit::PictureAt picture;
    int z;
};
constexpr RoomRow kRoom[] = {
    {{"SecondRoomRepair_Bg.png", {512, 384}}, 0}, {{"SRRepair_MiscObj1.png", {69, 488}}, 0},
    {{"SRRepair_MiscObj2.png", {498, 80}}, 0},    {{"SRRepair_MiscObj3.png", {867, 599}}, 0},
    {{"SRRepair_FloorBreak.png", {121, 156}}, 0}, {{"SRRepair_Sofa1.png", {514, 260}}, 1},
    {{"SRRepair_Pot1.png", {297, 558}}, 0},       {{"SRRepair_Clock1.png", {523, 610}}, 0},
    {{"SRRepair_Lamp1.png", {717, 422}}, 0},      {{"SRRepair_TV1.png", {874, 233}}, 0},
};
constexpr int kRoomCount = static_cast<int>(sizeof kRoom / sizeof kRoom[0]);

// Task arrows 1 to 6: the clock's is turned to point at it from the side
// and bobs sideways, the others point down and bob vertically.
constexpr levelkit::TaskArrowSpot kArrows[] = {
    {{118, 163}, 0, {0, -10}},  {{496, 344}, 0, {0, -10}}, {{288, 614}, 0, {0, -10}},
    {{613, 609}, 90, {-10, 0}}, {{733, 596}, 0, {0, -10}}, {{902, 389}, 0, {0, -10}},
};
// Above the arrows and every room object.
constexpr int kPopupZ = 5;

}  // namespace

bool SecondRoomRepair::buildRoom() {
    levelkit::RoomRules rules;
    rules.popupZ = kPopupZ;
    setRules(rules);

    engine::Sprite* room[kRoomCount] = {};
    for (int i = 0; i < kRoomCount; ++i) room[i] = addSprite(this, kRoom[i].picture, kRoom[i].z);
    background = room[kBackgroundNode];

    // The arrows go in after the room objects, at their z-order, so that
    // they are drawn over them but under the sofa.
    levelkit::Slots<engine::Sprite*, kTasks> arrows;
    for (int i = 1; i <= kTasks; ++i)
        arrows[i] = levelkit::addTaskArrow(this, kArrows[i - 1], board());

    using namespace second_room_repair;
    levelkit::Task* tasks[] = {
        addTask<FloorTask>(room[kFloorNode]), addTask<SofaTask>(room[kSofaNode]),
        addTask<PotTask>(room[kPotNode]),     addTask<ClockTask>(room[kClockNode]),
        addTask<LampTask>(room[kLampNode]),   addTask<TvTask>(room[kTvNode]),
    };
    for (int i = 1; i <= kTasks; ++i) {
        if (tasks[i - 1] == nullptr) return false;
        tasks[i - 1]->setArrow(arrows[i]);
    }
    return true;
}
