#include "levels/cleaning/GarageCleaning.h"

#include <vector>

#include "engine/Sprite.h"
#include "levels/cleaning/garage_cleaning/BoxTask.h"
#include "levels/cleaning/garage_cleaning/CarTask.h"
#include "levels/cleaning/garage_cleaning/OilTask.h"
#include "levels/cleaning/garage_cleaning/ShutterTask.h"
#include "levels/cleaning/garage_cleaning/SkateboardTask.h"
#include "levels/cleaning/garage_cleaning/TyreTask.h"
#include "levels/kit/TaskArrow.h"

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
};
struct RoomRow {
    levelkit::PictureAt picture;
    float scale;  // times the board's mean factor
    bool shown;
};
constexpr RoomRow kRoom[] = {
    {{"GC_bg.png", {512, 384}}, 1.f, true},
    {{"GC_button_shutter_1.png", {509, 352}}, 1.f, true},
    {{"GC_car_button_1.png", {497, 214}}, 1.f, true},
    {{"GC_button_oil.png", {926, 389}}, 1.f, true},
    {{"GC_pop_oilcan_2.png", {889, 402}}, 0.2f, false},
    {{"GC_pop_oilcan_nob.png", {915, 433}}, 0.2f, false},
    {{"GC_button_tyre_1.png", {960, 177}}, 1.f, true},
    {{"GC_Skating_before_clean_button.png", {98, 182}}, 1.f, true},
    {{"GC_Object_Btn.png", {264, 72}}, 1.f, true},
};
constexpr int kRoomCount = static_cast<int>(sizeof kRoom / sizeof kRoom[0]);

// Task arrows 1 to 6 and the task each marks.
struct ArrowRow {
    Vec2 spot;
    int task;
};
constexpr ArrowRow kArrows[] = {
    {{540, 321}, GarageCleaning::kCar},  {{890, 450}, GarageCleaning::kOil},
    {{956, 236}, GarageCleaning::kTyre}, {{65, 236}, GarageCleaning::kSkateboard},
    {{208, 131}, GarageCleaning::kBox},  {{538, 475}, GarageCleaning::kShutter},
};
constexpr int kArrowCount = static_cast<int>(sizeof kArrows / sizeof kArrows[0]);
constexpr Vec2 kArrowBob{0, -10};

// A room tap tests the buttons in this order.
const std::vector<int> kRoomTapOrder{GarageCleaning::kCar,  GarageCleaning::kOil,
                                     GarageCleaning::kTyre, GarageCleaning::kSkateboard,
                                     GarageCleaning::kBox,  GarageCleaning::kShutter};

// The tasks whose held tools take the moves, in the order they are asked.
constexpr int kToolMoveOrder[] = {GarageCleaning::kTyre, GarageCleaning::kCar, GarageCleaning::kOil,
                                  GarageCleaning::kShutter};

}  // namespace

bool GarageCleaning::buildRoom() {
    engine::Sprite* room[kRoomCount] = {};
    for (int i = 0; i < kRoomCount; ++i) {
        room[i] = addSprite(this, kRoom[i].picture);
        if (room[i] == nullptr) return false;
        room[i]->setScale(kRoom[i].scale * board().mean());
        room[i]->setVisible(kRoom[i].shown);
    }
    background = room[kBackgroundNode];
    background->setScale(sx, sy);

    engine::Sprite* arrowOf[kShutter + 1] = {};
    for (int m = 0; m < kArrowCount; ++m)
        arrowOf[kArrows[m].task] =
            levelkit::addTaskArrow(this, {kArrows[m].spot, 0, kArrowBob}, board());

    levelkit::RoomRules rules;
    rules.popupZ = garage_cleaning::kPopupZ;
    setRules(rules);
    setRoomTapOrder(kRoomTapOrder);
    using namespace garage_cleaning;
    return addTask<SkateboardTask>(room[kSkateboardNode], arrowOf[kSkateboard]) &&
           addTask<BoxTask>(room[kBoxNode], arrowOf[kBox]) &&
           addTask<TyreTask>(room[kTyreNode], arrowOf[kTyre]) &&
           addTask<CarTask>(room[kCarNode], arrowOf[kCar]) &&
           addTask<OilTask>(room[kOilNode], arrowOf[kOil], room[kOilCanNode], room[kOilCapNode]) &&
           addTask<ShutterTask>(room[kShutterNode], arrowOf[kShutter]);
}

garage_cleaning::GarageTask* GarageCleaning::garageTask(int number) const {
    return static_cast<garage_cleaning::GarageTask*>(task(number));
}

// The skateboard, marked open, takes every move; otherwise, unless the box
// is marked open, the first of the tasks with a held tool does; otherwise
// the box.
void GarageCleaning::touchMoved(Vec2 p) {
    garage_cleaning::GarageTask* skateboard = garageTask(kSkateboard);
    garage_cleaning::GarageTask* box = garageTask(kBox);
    if (skateboard->takesMoves()) return skateboard->moved(p);
    if (!box->takesMoves()) {
        for (int number : kToolMoveOrder)
            if (garageTask(number)->takesMoves()) return garageTask(number)->moved(p);
        return;
    }
    box->moved(p);
}

void GarageCleaning::touchEnded(Vec2 p) {
    if (levelkit::Task* t = openTask()) t->ended(p);
}

void GarageCleaning::levelComplete() {
    complete_ = true;
    TaskRoom::levelComplete();
}

int GarageCleaning::finishedTaskCount() const {
    return complete_ ? kCounterWhenComplete : finishedTasks().count();
}
