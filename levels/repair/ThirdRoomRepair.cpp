#include "levels/repair/ThirdRoomRepair.h"

#include "engine/Sprite.h"
#include "levels/repair/third_room_repair/ChairTask.h"
#include "levels/repair/third_room_repair/ComputerTask.h"
#include "levels/repair/third_room_repair/PhotoFrameTask.h"
#include "levels/repair/third_room_repair/TableTask.h"
#include "levels/repair/third_room_repair/TelescopeTask.h"
#include "levels/repair/third_room_repair/WindowTask.h"

namespace {

// The room, in drawing order; the chair stands in front of the computer.
enum RoomNode {
    kBackgroundNode,
    kChairNode,
    kComputerNode,
    kPhotoNode,
    kTelescopeNode,
    kTableNode,
    kWindowNode,
    kLightNode,
};
struct RoomRow {
    levelkit::PictureAt picture;
    int z;
};
constexpr RoomRow kRoom[] = {
    {{"ThirdRoomRepair_Bg.png", {512, 384}}, 0}, {{"TR_Chair1.png", {232, 188}}, 1},
    {{"TR_Computer1.png", {269, 294}}, 0},       {{"TR_Photo1.png", {536, 571}}, 0},
    {{"TR_Telescope1.png", {600, 205}}, 0},      {{"TR_Table1.png", {891, 234}}, 0},
    {{"TR_Window1.png", {953, 587}}, 0},         {{"TR_Light.png", {832, 508}}, 0},
};
constexpr int kRoomCount = static_cast<int>(sizeof kRoom / sizeof kRoom[0]);

// Task arrows 1 to 6: the photo frame's points left and the window's right,
// both bobbing sideways; the others point down and bob vertically.
constexpr levelkit::TaskArrowSpot kArrows[] = {
    {{211, 267}, 0, {0, -10}}, {{232, 508}, 0, {0, -10}}, {{657, 576}, 90, {-10, 0}},
    {{604, 410}, 0, {0, -10}}, {{898, 366}, 0, {0, -10}}, {{870, 570}, -90, {-10, 0}},
};
// Above the room sprites, under the popups.
constexpr int kArrowZ = 4;
constexpr int kPopupZ = 5;

}  // namespace

bool ThirdRoomRepair::buildRoom() {
    levelkit::RoomRules rules;
    rules.popupZ = kPopupZ;
    setRules(rules);

    engine::Sprite* room[kRoomCount] = {};
    for (int i = 0; i < kRoomCount; ++i) room[i] = addSprite(this, kRoom[i].picture, kRoom[i].z);
    background = room[kBackgroundNode];

    using namespace third_room_repair;
    levelkit::Task* tasks[] = {
        addTask<ChairTask>(room[kChairNode]),      addTask<ComputerTask>(room[kComputerNode]),
        addTask<PhotoFrameTask>(room[kPhotoNode]), addTask<TelescopeTask>(room[kTelescopeNode]),
        addTask<TableTask>(room[kTableNode]),      addTask<WindowTask>(room[kWindowNode]),
    };
    for (int i = 1; i <= kTasks; ++i) {
        if (tasks[i - 1] == nullptr) return false;
        engine::Sprite* arrow = levelkit::addTaskArrow(this, kArrows[i - 1], board());
        arrow->setLocalZOrder(kArrowZ);
        tasks[i - 1]->setArrow(arrow);
    }
    return true;
}
