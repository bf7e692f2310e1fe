#include "levels/repair/GardenRepair.h"

#include <vector>

#include "engine/Sprite.h"
#include "levels/kit/TaskArrow.h"
#include "levels/repair/garden_repair/BenchTask.h"
#include "levels/repair/garden_repair/FenceTask.h"
#include "levels/repair/garden_repair/FootpathTask.h"
#include "levels/repair/garden_repair/FountainTask.h"
#include "levels/repair/garden_repair/GateTask.h"
#include "levels/repair/garden_repair/LawnTask.h"

using engine::Vec2;

namespace {

// The garden, in drawing order.
enum GardenNode {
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
constexpr levelkit::PictureAt kGarden[] = {
    {"GnRBG.png", {512, 384}},       {"GnR_Loan1.png", {833, 302}},
    {"GnR_Loan2.png", {231, 303}},   {"GnRGreenPlant.png", {520, 595}},
    {"GnR_Flower1.png", {512, 358}}, {"GnR_Flower2.png", {535, 366}},
    {"GnRBench1.png", {520, 445}},   {"GnRFountain1.png", {516, 360}},
    {"GnRFence1.png", {512, 81}},    {"GnRGate1.png", {538, 102}},
    {"GnRGate1_1.png", {526, 234}},  {"GnRTiles.png", {552, 389}},
};
constexpr int kGardenCount = static_cast<int>(sizeof kGarden / sizeof kGarden[0]);

// Task arrows 1 to 6 stand over the fountain, footpath, gate, bench, fence
// and lawn; they point down and bob downwards.
constexpr Vec2 kArrowSpots[] = {{165, 431}, {516, 451}, {500, 317},
                                {835, 527}, {760, 132}, {742, 317}};
constexpr int kArrows = static_cast<int>(sizeof kArrowSpots / sizeof kArrowSpots[0]);
// The task each arrow stands for.
constexpr int kArrowTask[kArrows] = {GardenRepair::kFountain, GardenRepair::kFootpath,
                                     GardenRepair::kGate,     GardenRepair::kBench,
                                     GardenRepair::kFence,    GardenRepair::kLawn};
constexpr int kArrowZ = 1;
constexpr int kPopupZ = 1;  // added after the arrows, so an open popup covers them

}  // namespace

bool GardenRepair::buildRoom() {
    levelkit::RoomRules rules;
    rules.tasks = kTasks;
    rules.popupZ = kPopupZ;
    setRules(rules);
    setRoomTapOrder({kFountain, kFootpath, kGate, kBench, kFence, kLawn});

    engine::Sprite* garden[kGardenCount] = {};
    for (int i = 0; i < kGardenCount; ++i) garden[i] = addSprite(this, kGarden[i]);
    background = garden[kBackgroundNode];

    engine::Sprite* arrows[kArrows] = {};
    for (int i = 0; i < kArrows; ++i) {
        arrows[i] = levelkit::addTaskArrow(this, {kArrowSpots[i], 0, {0, -10}}, board());
        arrows[i]->setLocalZOrder(kArrowZ);
    }

    using namespace garden_repair;
    const bool built = addTask<FenceTask>(garden[kFenceNode]) &&
                       addTask<FountainTask>(garden[kFountainNode]) &&
                       addTask<FootpathTask>(garden[kTilesNode]) &&
                       addTask<GateTask>(garden[kGateNode], garden[kGateOverlayNode]) &&
                       addTask<BenchTask>(garden[kBenchNode]) &&
                       addTask<LawnTask>(std::vector<engine::Sprite*>{garden[kLawnPatch1Node],
                                                                      garden[kLawnPatch2Node]});
    if (!built) return false;
    for (int i = 0; i < kArrows; ++i) task(kArrowTask[i])->setArrow(arrows[i]);
    return true;
}

void GardenRepair::touchEnded(Vec2 p) {
    TaskRoom::touchEnded(p);
    auto* lawn = static_cast<garden_repair::LawnTask*>(task(kLawn));
    if (lawn != nullptr && lawn->isOpen()) lawn->stopMower();
}
