/*
 * Builds the garden room from two constant tables, one of sprites and one of task arrows, and
 * gives each repair task the sprites it works on. buildRoom first sets the rules, tap order and
 * touch route, then places the sprites and arrows, and last adds the six tasks. The sprite
 * pointers pass through a local array indexed by GardenNode. A failed step ends the build with
 * false.
 */
#include "levels/repair/GardenRepair.h"

#include <utility>
#include <vector>

#include "engine/Sprite.h"
#include "levels/repair/garden_repair/BenchTask.h"
#include "levels/repair/garden_repair/FenceTask.h"
#include "levels/repair/garden_repair/FootpathTask.h"
#include "levels/repair/garden_repair/FountainTask.h"
#include "levels/repair/garden_repair/GateTask.h"
#include "levels/repair/garden_repair/LawnTask.h"

namespace {

// The garden, in drawing order.
enum GardenNode {
    // These values index both kGarden and the array of placed sprites, so a new row needs its
    // enumerator at the same position. For example, kGateNode is 9, and row 9, counted from 0,
    // holds GnRGate1.png.
    kBackgroundNode,
    kLawnPatch1Node,
    kLawnPatch2Node,
    kPlantNode,
    kFlower1Node,
    kFlower2Node,
    kBenchNode,
    kFountainNode,
    kFenceNode,
    kGateNode,
    kGateOverlayNode,
    kTilesNode,
};
constexpr levelkit::RoomRow kGarden[] = {
    {{"GnRBG.png", {512, 384}}},       {{"GnR_Loan1.png", {833, 302}}},
    {{"GnR_Loan2.png", {231, 303}}},   {{"GnRGreenPlant.png", {520, 595}}},
    {{"GnR_Flower1.png", {512, 358}}}, {{"GnR_Flower2.png", {535, 366}}},
    {{"GnRBench1.png", {520, 445}}},   {{"GnRFountain1.png", {516, 360}}},
    {{"GnRFence1.png", {512, 81}}},    {{"GnRGate1.png", {538, 102}}},
    {{"GnRGate1_1.png", {526, 234}}},  {{"GnRTiles.png", {552, 389}}},
};
constexpr int kGardenCount = static_cast<int>(sizeof kGarden / sizeof kGarden[0]);

// The task arrows stand over the fountain, footpath, gate, bench, fence and
// lawn; they point down, bob downwards and stand at z-order 1.
constexpr int kArrowZ = 1;
// Each row carries its own task number, so the rows need not follow the numbering: the fountain
// comes first here but is task 2.
constexpr levelkit::ArrowRow kArrows[] = {
    levelkit::ArrowRow::down({165, 431}, GardenRepair::kFountain).atZ(kArrowZ),
    levelkit::ArrowRow::down({516, 451}, GardenRepair::kFootpath).atZ(kArrowZ),
    levelkit::ArrowRow::down({500, 317}, GardenRepair::kGate).atZ(kArrowZ),
    levelkit::ArrowRow::down({835, 527}, GardenRepair::kBench).atZ(kArrowZ),
    levelkit::ArrowRow::down({760, 132}, GardenRepair::kFence).atZ(kArrowZ),
    levelkit::ArrowRow::down({742, 317}, GardenRepair::kLawn).atZ(kArrowZ),
};
constexpr int kPopupZ = 1;  // added after the arrows, so an open popup covers them

}  // namespace

bool GardenRepair::buildRoom() {
    levelkit::RoomRules rules;
    rules.tasks = kTasks;
    rules.popupZ = kPopupZ;
    setRules(rules);
    setRoomTapOrder({kFountain, kFootpath, kGate, kBench, kFence, kLawn});
    levelkit::TouchRoute route;
    route.ended = levelkit::toOpenTask();
    route.stop = levelkit::SoundAtEnd::WhileOpen;
    route.soundTask = kLawn;
    setRoute(std::move(route));

    engine::Sprite* garden[kGardenCount] = {};
    if (!addRoom(kGarden, garden) || !addArrows(kArrows)) return false;
    background = garden[kBackgroundNode];

    using namespace garden_repair;
    // The tasks are added in the order of their numbers, fence 1 to lawn 6, and && stops at the
    // first that fails. The gate takes two sprites and the lawn a list of both patches.
    return addTask<FenceTask>(garden[kFenceNode]) && addTask<FountainTask>(garden[kFountainNode]) &&
           addTask<FootpathTask>(garden[kTilesNode]) &&
           addTask<GateTask>(garden[kGateNode], garden[kGateOverlayNode]) &&
           addTask<BenchTask>(garden[kBenchNode]) &&
           addTask<LawnTask>(
               std::vector<engine::Sprite*>{garden[kLawnPatch1Node], garden[kLawnPatch2Node]});
}
