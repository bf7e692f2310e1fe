#include "levels/cleaning/GarageCleaning.h"

#include <vector>

#include "engine/Sprite.h"
#include "levels/cleaning/garage_cleaning/BoxTask.h"
#include "levels/cleaning/garage_cleaning/CarTask.h"
#include "levels/cleaning/garage_cleaning/OilTask.h"
#include "levels/cleaning/garage_cleaning/ShutterTask.h"
#include "levels/cleaning/garage_cleaning/SkateboardTask.h"
#include "levels/cleaning/garage_cleaning/TyreTask.h"
#include "levels/kit/RoomRows.h"
#include "levels/kit/TouchRoute.h"

using engine::Vec2;

namespace {

// The room, in drawing order.
enum RoomNode {
    kBackgroundNode,
    kShutterNode,
    kCarNode,
    kOilNode,
    kOilCanNode,
    kOilCapNode,
    kTyreNode,
    kSkateboardNode,
    kBoxNode,
    kRoomCount
};
constexpr levelkit::RoomRow kRoom[kRoomCount] = {
    {{"GC_bg.png", {512, 384}}},
    {{"GC_button_shutter_1.png", {509, 352}}, 0, 1.f},
    {{"GC_car_button_1.png", {497, 214}}, 0, 1.f},
    {{"GC_button_oil.png", {926, 389}}, 0, 1.f},
    {{"GC_pop_oilcan_2.png", {889, 402}}, 0, 0.2f, false},
    {{"GC_pop_oilcan_nob.png", {915, 433}}, 0, 0.2f, false},
    {{"GC_button_tyre_1.png", {960, 177}}, 0, 1.f},
    {{"GC_Skating_before_clean_button.png", {98, 182}}, 0, 1.f},
    {{"GC_Object_Btn.png", {264, 72}}, 0, 1.f},
};

// Task arrows 1 to 6 and the task each marks.
using levelkit::ArrowRow;
constexpr ArrowRow kArrows[] = {
    ArrowRow::down({540, 321}, GarageCleaning::kCar),
    ArrowRow::down({890, 450}, GarageCleaning::kOil),
    ArrowRow::down({956, 236}, GarageCleaning::kTyre),
    ArrowRow::down({65, 236}, GarageCleaning::kSkateboard),
    ArrowRow::down({208, 131}, GarageCleaning::kBox),
    ArrowRow::down({538, 475}, GarageCleaning::kShutter),
};

// A room tap tests the buttons in this order.
const std::vector<int> kRoomTapOrder{GarageCleaning::kCar,  GarageCleaning::kOil,
                                     GarageCleaning::kTyre, GarageCleaning::kSkateboard,
                                     GarageCleaning::kBox,  GarageCleaning::kShutter};

// A touch that begins goes to the open popup, else it is a room tap; its
// moves go to the open popup while it holds a piece, and the open popup
// takes every touch end, holding or not.
levelkit::TouchRoute route() {
    levelkit::TouchRoute r;
    r.ended = levelkit::toOpenTask();
    return r;
}

}  // namespace

bool GarageCleaning::buildRoom() {
    engine::Sprite* room[kRoomCount] = {};
    if (!addRoom(kRoom, room) || !addArrows(kArrows)) return false;
    background = room[kBackgroundNode];

    levelkit::RoomRules rules;
    rules.popupZ = garage_cleaning::kPopupZ;
    setRules(rules);
    setRoomTapOrder(kRoomTapOrder);
    setRoute(route());
    using namespace garage_cleaning;
    return addTask<SkateboardTask>(room[kSkateboardNode]) && addTask<BoxTask>(room[kBoxNode]) &&
           addTask<TyreTask>(room[kTyreNode]) && addTask<CarTask>(room[kCarNode]) &&
           addTask<OilTask>(room[kOilNode], room[kOilCanNode], room[kOilCapNode]) &&
           addTask<ShutterTask>(room[kShutterNode]);
}

void GarageCleaning::levelComplete() {
    complete_ = true;
    TaskRoom::levelComplete();
}

int GarageCleaning::finishedTaskCount() const {
    return complete_ ? kCounterWhenComplete : finishedTasks().count();
}
