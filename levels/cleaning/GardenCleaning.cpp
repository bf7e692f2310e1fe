#include "levels/cleaning/GardenCleaning.h"

#include "engine/Sprite.h"
#include "levels/cleaning/garden_cleaning/BenchTask.h"
#include "levels/cleaning/garden_cleaning/FountainTask.h"
#include "levels/cleaning/garden_cleaning/GarbageTask.h"
#include "levels/cleaning/garden_cleaning/GateTask.h"
#include "levels/cleaning/garden_cleaning/LeavesTask.h"
#include "levels/cleaning/garden_cleaning/PathTask.h"
#include "levels/kit/TaskArrow.h"

using engine::Vec2;

namespace {

// The garden, in drawing order.
enum GardenNode {
    kBackgroundNode,
    kBenchNode,
    kLeavesNode,
    kFountainNode,
    kGarbageNode,
    kPathNode,
    kFenceNode,
    kGateNode,
};
constexpr levelkit::PictureAt kGarden[] = {
    {"GardenCleaning_Bg.png", {512, 384}}, {"GC_Bench1.png", {528, 461}},
    {"GC_Leaves.png", {192, 322}},         {"GC_Fountain1.png", {516, 359}},
    {"GC_Dust.png", {839, 349}},           {"GC_PathFlower1.png", {537, 307}},
    {"GC_Fence.png", {512, 82}},           {"GC_Gate1.png", {538, 103}},
};
constexpr int kGardenCount = static_cast<int>(sizeof kGarden / sizeof kGarden[0]);

// Tasks in popup order; the arrows stand over them in that order, and a
// garden tap tests bench, leaves, gate, footpath, fountain, garbage.
enum TaskNumber { kBench = 1, kLeaves, kPath, kGarbage, kFountain, kGate };
const std::vector<int> kTapOrder{kBench, kLeaves, kGate, kPath, kFountain, kGarbage};
constexpr Vec2 kArrowSpots[] = {{216, 553}, {319, 392}, {537, 464},
                                {687, 484}, {880, 452}, {533, 133}};

}  // namespace

bool GardenCleaning::buildRoom() {
    engine::Sprite* garden[kGardenCount] = {};
    for (int i = 0; i < kGardenCount; ++i) garden[i] = addSprite(this, kGarden[i]);
    background = garden[kBackgroundNode];

    engine::Sprite* arrows[6] = {};
    for (int m = 0; m < 6; ++m) {
        arrows[m] = levelkit::addTaskArrow(this, {kArrowSpots[m], 0, {0, -10}}, board());
        arrows[m]->setLocalZOrder(1);
    }

    levelkit::RoomRules rules;
    rules.popupZ = 5;
    setRules(rules);
    setRoomTapOrder(kTapOrder);
    using namespace garden_cleaning;
    const bool built =
        addTask<BenchTask>(garden[kBenchNode]) && addTask<LeavesTask>(garden[kLeavesNode]) &&
        addTask<PathTask>(garden[kPathNode]) && addTask<GarbageTask>(garden[kGarbageNode]) &&
        addTask<FountainTask>(garden[kFountainNode]) && addTask<GateTask>(garden[kGateNode]);
    if (!built) return false;
    for (int m = 1; m <= 6; ++m) task(m)->setArrow(arrows[m - 1]);
    return true;
}

// A touch end that lets a held tool go stops its work sound first.
void GardenCleaning::touchEnded(Vec2 p) {
    levelkit::Task* open = openTask();
    if (open != nullptr && open->held.isDragging()) resetSnd();
    TaskRoom::touchEnded(p);
}
