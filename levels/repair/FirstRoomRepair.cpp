#include "levels/repair/FirstRoomRepair.h"

#include "engine/Sprite.h"
#include "levels/repair/first_room_repair/FramesTask.h"
#include "levels/repair/first_room_repair/LampTask.h"
#include "levels/repair/first_room_repair/SewingTask.h"
#include "levels/repair/first_room_repair/TableTask.h"
#include "levels/repair/first_room_repair/WoodenChairTask.h"

using engine::Vec2;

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
constexpr levelkit::PictureAt kRoom[] = {
    {"FirstRoomRepair_Bg.png", {512, 384}},    {"FRRepair_MiscObj1.png", {74, 491}},
    {"FRRepair_MiscObj2.png", {900, 443}},     {"FRRepair_Frame1.png", {515, 576}},
    {"FRRepair_Chair1.png", {845, 153}},       {"FRRepair_Table1.png", {511, 106}},
    {"FRRepair_Sofa1.png", {539, 330}},        {"FRRepair_Light1.png", {264, 573}},
    {"FRRepair_WoodenChair0.png", {181, 155}}, {"FRRepair_WoodenChair1.png", {288, 24}},
};
constexpr int kRoomCount = static_cast<int>(sizeof kRoom / sizeof kRoom[0]);

// Task arrows 1 to 6: the lamp's and the frames' point left and bob
// sideways, the others point down and bob vertically.
constexpr levelkit::TaskArrowSpot kArrows[] = {
    {{348, 585}, 90, {-10, 0}}, {{647, 579}, 90, {-10, 0}}, {{516, 334}, 0, {0, -10}},
    {{812, 188}, 0, {0, -10}},  {{204, 188}, 0, {0, -10}},  {{520, 211}, 0, {0, -10}},
};

}  // namespace

bool FirstRoomRepair::buildRoom() {
    engine::Sprite* room[kRoomCount] = {};
    for (int i = 0; i < kRoomCount; ++i) room[i] = addSprite(this, kRoom[i]);
    background = room[kBackgroundNode];

    // The arrows go in before the popups, so an open popup covers them.
    levelkit::Slots<engine::Sprite*, kTasks> arrows;
    for (int i = 1; i <= kTasks; ++i)
        arrows[i] = levelkit::addTaskArrow(this, kArrows[i - 1], board());

    using namespace first_room_repair;
    levelkit::Task* tasks[] = {
        addTask<LampTask>(room[kLampNode]),
        addTask<FramesTask>(room[kFramesNode]),
        addTask<SewingTask>(SewingTask::sofa(), room[kSofaNode]),
        addTask<SewingTask>(SewingTask::armchair(), room[kArmchairNode]),
        addTask<WoodenChairTask>(room[kChair0Node], room[kChair1Node]),
        addTask<TableTask>(room[kTableNode]),
    };
    for (int i = 1; i <= kTasks; ++i) {
        if (tasks[i - 1] == nullptr) return false;
        tasks[i - 1]->setArrow(arrows[i]);
    }
    return true;
}
