/*
 * Builds the garden from constant tables, then attaches one cleaning task to each of six sprites.
 * buildRoom passes through sprites, arrows, rules, tap order and touch route before it adds the
 * tasks, and any failed step makes it return false. The background is kept in a member, and the
 * fence is drawn without a task.
 */
#include "levels/cleaning/GardenCleaning.h"

#include "engine/Sprite.h"
#include "levels/cleaning/garden_cleaning/BenchTask.h"
#include "levels/cleaning/garden_cleaning/FountainTask.h"
#include "levels/cleaning/garden_cleaning/GarbageTask.h"
#include "levels/cleaning/garden_cleaning/GateTask.h"
#include "levels/cleaning/garden_cleaning/LeavesTask.h"
#include "levels/cleaning/garden_cleaning/PathTask.h"
#include "levels/kit/RoomRows.h"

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
// Each row's place must equal its GardenNode value, since buildRoom picks sprites by that value. A
// new object needs an enum entry and a row at the same place; kGardenCount then follows from the
// table.
constexpr levelkit::RoomRow kGarden[] = {
    {{"GardenCleaning_Bg.png", {512, 384}}}, {{"GC_Bench1.png", {528, 461}}},
    {{"GC_Leaves.png", {192, 322}}},         {{"GC_Fountain1.png", {516, 359}}},
    {{"GC_Dust.png", {839, 349}}},           {{"GC_PathFlower1.png", {537, 307}}},
    {{"GC_Fence.png", {512, 82}}},           {{"GC_Gate1.png", {538, 103}}},
};
constexpr int kGardenCount = static_cast<int>(sizeof kGarden / sizeof kGarden[0]);

// Tasks in popup order; the arrows stand over them in that order, and a
// garden tap tests bench, leaves, gate, footpath, fountain, garbage.
enum TaskNumber { kBench = 1, kLeaves, kPath, kGarbage, kFountain, kGate };
// These are task numbers, not node values: the list reads 1, 2, 6, 3, 5, 4. The footpath, for
// example, is task 3 but node 5.
const std::vector<int> kTapOrder{kBench, kLeaves, kGate, kPath, kFountain, kGarbage};
using levelkit::ArrowRow;
constexpr ArrowRow kArrows[] = {
    ArrowRow::down({216, 553}, kBench).atZ(1),    ArrowRow::down({319, 392}, kLeaves).atZ(1),
    ArrowRow::down({537, 464}, kPath).atZ(1),     ArrowRow::down({687, 484}, kGarbage).atZ(1),
    ArrowRow::down({880, 452}, kFountain).atZ(1), ArrowRow::down({533, 133}, kGate).atZ(1),
};

}  // namespace

bool GardenCleaning::buildRoom() {
    engine::Sprite* garden[kGardenCount] = {};
    if (!addRoom(kGarden, garden) || !addArrows(kArrows)) return false;
    background = garden[kBackgroundNode];

    levelkit::RoomRules rules;
    rules.popupZ = 5;
    setRules(rules);
    setRoomTapOrder(kTapOrder);
    // A touch end that lets a held tool go stops its work sound first.
    levelkit::TouchRoute route;
    route.stop = levelkit::SoundAtEnd::WhenHolding;
    setRoute(route);
    using namespace garden_cleaning;
    // Keep these calls in TaskNumber order, which is not the drawing order: the fountain is drawn
    // before the garbage and path but added fifth.
    return addTask<BenchTask>(garden[kBenchNode]) && addTask<LeavesTask>(garden[kLeavesNode]) &&
           addTask<PathTask>(garden[kPathNode]) && addTask<GarbageTask>(garden[kGarbageNode]) &&
           addTask<FountainTask>(garden[kFountainNode]) && addTask<GateTask>(garden[kGateNode]);
}
