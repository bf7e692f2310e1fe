#include "levels/repair/ThirdRoomRepair.h"

#include <cstddef>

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
constexpr levelkit::RoomRow kRoom[] = {
    {{"ThirdRoomRepair_Bg.png", {512, 384}}}, {{"TR_Chair1.png", {232, 188}}, 1},
    {{"TR_Computer1.png", {269, 294}}},       {{"TR_Photo1.png", {536, 571}}},
    {{"TR_Telescope1.png", {600, 205}}},      {{"TR_Table1.png", {891, 234}}},
    {{"TR_Window1.png", {953, 587}}},         {{"TR_Light.png", {832, 508}}},
};
constexpr std::size_t kRoomCount = sizeof kRoom / sizeof kRoom[0];

// Task arrows 1 to 6, above the room sprites and under the popups: the
// photo frame's points left and the window's right, both bobbing sideways;
// the others point down and bob vertically.
constexpr int kArrowZ = 4;
using Room = ThirdRoomRepair;
using levelkit::ArrowRow;
constexpr ArrowRow kArrows[] = {
    ArrowRow::down({211, 267}, Room::kChair).atZ(kArrowZ),
    ArrowRow::down({232, 508}, Room::kComputer).atZ(kArrowZ),
    {{{657, 576}, 90, {-10, 0}}, Room::kPhoto, false, kArrowZ},
    ArrowRow::down({604, 410}, Room::kTelescope).atZ(kArrowZ),
    ArrowRow::down({898, 366}, Room::kTable).atZ(kArrowZ),
    {{{870, 570}, -90, {-10, 0}}, Room::kWindow, false, kArrowZ},
};
constexpr int kPopupZ = 5;

}  // namespace

bool ThirdRoomRepair::buildRoom() {
    levelkit::RoomRules rules;
    rules.popupZ = kPopupZ;
    setRules(rules);

    engine::Sprite* room[kRoomCount] = {};
    if (!addRoom(kRoom, room)) return false;
    background = room[kBackgroundNode];

    using namespace third_room_repair;
    const levelkit::Task* tasks[] = {
        addTask<ChairTask>(room[kChairNode]),      addTask<ComputerTask>(room[kComputerNode]),
        addTask<PhotoFrameTask>(room[kPhotoNode]), addTask<TelescopeTask>(room[kTelescopeNode]),
        addTask<TableTask>(room[kTableNode]),      addTask<WindowTask>(room[kWindowNode]),
    };
    for (const levelkit::Task* task : tasks)
        if (task == nullptr) return false;
    // The arrows go in after the popups, each then handed to its task.
    return addArrows(kArrows);
}
