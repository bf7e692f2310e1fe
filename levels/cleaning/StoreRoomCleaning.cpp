#include "levels/cleaning/StoreRoomCleaning.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "levels/cleaning/store_room_cleaning/DustbinTask.h"
#include "levels/cleaning/store_room_cleaning/GeyserTask.h"
#include "levels/cleaning/store_room_cleaning/LadderTask.h"
#include "levels/cleaning/store_room_cleaning/ShelfTask.h"
#include "levels/cleaning/store_room_cleaning/WasherTask.h"
#include "levels/kit/RoomRows.h"
#include "levels/kit/TouchRoute.h"
#include "panel/setting_penal.h"
#include "services/Hint.h"

using engine::Vec2;
using namespace store_room_cleaning;

namespace {

// The room, in drawing order.
enum RoomNode {
    kBackgroundNode,
    kHiddenBackgroundNode,
    kWallDust1Node,
    kWallDust2Node,
    kGeyserNode,
    kClothesNode,
    kDustbinNode,
    kWasteNode,
    kLampNode,
    kBoardNode,
    kFuelCanNode,
    kLadderNode,
    kFuelStandNode,
    kFuelPart1Node,
    kFuelPart2Node,
    kWasherNode,
    kStain1Node,
    kStain2Node,
    kHitMarkerNode,
    kMopBucketNode,
    kMopNode,
    kSpongeBucketNode,
    kSpongeNode,
    kRoomNodes
};
constexpr Vec2 kBucketOut{1300, 87};
constexpr levelkit::RoomRow kRoom[kRoomNodes] = {
    {{"StoreRoomCleaning_Bg.png", {512, 384}}},
    {{"StoreRoomCleaning_Bg.png", {512, 384}}, 0, {}, false},
    {{"Wall_Dust.png", {687, 546}}},
    {{"Wall_Dust.png", {167, 610}}},
    {{"Geyser_Dirty.png", {930, 477}}},
    {{"Washing_Mechine_Cloth.png", {757, 138}}},
    {{"SRC_DustBin.png", {577, 273}}},
    {{"DustBin_Waste.png", {624, 102}}},
    {{"Ceiling_Lamp_Fixed.png", {596, 678}}},
    {{"ElectricBoard.png", {383, 601}}},
    {{"Fuel_Can.png", {195, 248}}},
    {{"Dirty_ladder.png", {78, 516}}},
    {{"Fuel_Stand_Missing.png", {391, 378}}},
    {{"Fuel_Parts_1.png", {361, 104}}},
    {{"Fuel_Parts_2.png", {680, 475}}},
    {{"Washing_Mechine_4.png", {742, 299}}},
    {{"Liquid_Waste_1.png", {185, 132}}},
    {{"Liquid_Waste_2.png", {462, 65}}},
    {{"LiquidDrop.png", {0, 0}}, 100, {}, false, true},
    {{"Cleaning_Bucket.png", kBucketOut}, 5},
    {{"Water_Broom_1.png", {1300, 211}}},
    {{"Bucket_Back.png", kBucketOut}, 1},
    {{"DustClean_Hand.png", {0, 0}}, 2, {}, true, true},
};

// Where numbered arrow n stands for task n.
constexpr Vec2 kTaskArrows[kPopups] = {{76, 527}, {354, 395}, {574, 259}, {935, 394}, {738, 398}};
constexpr float kArrowDelay = 0.2f;
constexpr int kPopupZ = 50;

bool takes(const levelkit::Task& t) {
    return static_cast<const StoreTask&>(t).takesTouches();
}
bool takesIdle(const levelkit::Task& t) {
    const auto& popup = static_cast<const StoreTask&>(t);
    return popup.takesTouches() && popup.isIdle();
}
bool inPlay(const levelkit::Task& t) {
    return static_cast<const StoreTask&>(t).isInPlay();
}

// The open popup takes the touch, in the order ladder, fuel stand, dustbin,
// geyser, washing machine; the fuel stand, the dustbin and the washing
// machine only while no step or input lock of theirs is pending, the geyser
// even while it is still opening. Otherwise it is for the room's floor and
// wall stages. Moves and ends go to the first popup in play and open. Every
// touch end stops the work sound first.
levelkit::TouchRoute route() {
    levelkit::TouchRoute r;
    r.began = {{kLadder, takes},
               {kFuelStand, takesIdle},
               {kDustbin, takesIdle},
               {kGeyser, inPlay},
               {kWasher, takesIdle}};
    r.moved = {{levelkit::kEveryTask, takes}};
    r.ended = r.moved;
    r.rest = levelkit::RouteRest::RoomRules;
    r.stop = levelkit::SoundAtEnd::Always;
    // Then, with no popup in play, whatever took the touch, it opens the
    // first popup not done yet whose room object holds it (with none in
    // play, every popup opened so far is done), even while another still
    // closes.
    r.roomTap = levelkit::RoomTapRule::unguarded();
    return r;
}

}  // namespace

bool StoreRoomCleaning::buildRoom() {
    if (!buildServices()) return false;
    engine::Sprite* room[kRoomNodes] = {};
    if (!addRoom(kRoom, room)) return false;
    background = room[kBackgroundNode];
    frame_.background = room[kBackgroundNode];
    frame_.hiddenBackground = room[kHiddenBackgroundNode];
    frame_.hitMarker = room[kHitMarkerNode];

    levelkit::RoomRules rules;
    rules.tasks = kPopups;
    rules.popupZ = kPopupZ;
    setRules(rules);
    levelkit::TouchRoute touches = route();
    touches.roomTap.tapped = [this](levelkit::Task&) { frame_.arrows.hideAll(); };
    touches.roomTapAfter = [this] { return frame_.currentPopup == kRoomView; };
    setRoute(std::move(touches));
    popups_[kLadder] = addTask<LadderTask>(frame_, room[kLadderNode]);
    popups_[kFuelStand] = addTask<ShelfTask>(frame_, room[kFuelStandNode], room[kFuelPart1Node],
                                             room[kFuelPart2Node]);
    popups_[kDustbin] = addTask<DustbinTask>(frame_, room[kDustbinNode], room[kWasteNode]);
    popups_[kGeyser] = addTask<GeyserTask>(frame_, room[kGeyserNode]);
    popups_[kWasher] = addTask<WasherTask>(frame_, room[kWasherNode], room[kClothesNode]);
    for (const StoreTask* t : popups_)
        if (t == nullptr) return false;
    if (!frame_.toolBox.build(*this)) return false;

    RoomStages::Sprites stage;
    stage.floorStains[1] = room[kStain1Node];
    stage.floorStains[2] = room[kStain2Node];
    stage.wallDust[1] = room[kWallDust1Node];
    stage.wallDust[2] = room[kWallDust2Node];
    stage.mopBucket = room[kMopBucketNode];
    stage.mop = room[kMopNode];
    stage.spongeBucket = room[kSpongeBucketNode];
    stage.sponge = room[kSpongeNode];
    stages_.attach(*this, roomBook(), roomHeld, frame_, stage, [this] { completeOnce(); });

    frame_.showRoomArrows = [this] { showRoomArrows(); };
    showRoomArrows();
    return true;
}

// The hand hint is the level's first hint layer; the ten after it each show
// one numbered arrow. Arrows left showing by an earlier scene are forgotten,
// so that this room's arrows show at once.
bool StoreRoomCleaning::buildServices() {
    int n = 0;
    for (engine::Node* child : getChildren()) {
        Hint* h = dynamic_cast<Hint*>(child);
        if (h == nullptr || h == hint) continue;
        if (++n > kArrowHints) break;
        arrowHints_[n] = h;
    }
    if (hint == nullptr || n < kArrowHints) return false;
    frame_.arrows = levelkit::NumberedArrows(
        [this](int i) { return decltype(arrowHints_)::holds(i) ? arrowHints_[i] : nullptr; },
        kArrowHints);
    frame_.arrows.clearFlags();
    return true;
}

void StoreRoomCleaning::showRoomArrows() {
    bool allDone = true;
    for (int n = 1; n <= kPopups; ++n) {
        if (popups_[n]->hasEnded()) continue;
        allDone = false;
        frame_.arrows.showOnce(n, pt(kTaskArrows[n - 1]), kArrowDelay);
    }
    engine::log(allDone ? "ALLDONE" : "NOTALLDONE");
    if (allDone) stages_.begin();
}

void StoreRoomCleaning::completeOnce() {
    if (completed_ || panel == nullptr) return;
    completed_ = true;
    panel->Setting_btn_effect_Open();
    panel->level_btn_effect();
}
