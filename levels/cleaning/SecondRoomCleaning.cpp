#include "levels/cleaning/SecondRoomCleaning.h"

#include <iterator>
#include <vector>

#include "engine/Act.h"
#include "engine/Sprite.h"
#include "levels/cleaning/second_room_cleaning/BrushAndClothTask.h"
#include "levels/cleaning/second_room_cleaning/CarpetTask.h"
#include "levels/cleaning/second_room_cleaning/PotTask.h"
#include "levels/cleaning/second_room_cleaning/TvTask.h"
#include "levels/cleaning/second_room_cleaning/WallTask.h"
#include "levels/kit/Moves.h"
#include "levels/kit/RoomRows.h"

using engine::Vec2;

namespace {

// The room, in drawing order.
enum RoomNode {
    kBackgroundNode,
    kMiscNode,
    kCarpetNode,
    kFrameNode,
    kSofaNode,
    kPotNode,
    kClockNode,
    kWallPaintNode,
    kLampNode,
    kTvNode,
};
constexpr levelkit::RoomRow kRoom[] = {
    {{"SecondRoomRepair_Bg.png", {512, 384}}}, {{"SRRepair_MiscObj1.png", {69, 488}}},
    {{"SRCleaning_Carpet1.png", {491, 87}}},   {{"SRCleaning_Frame1.png", {867, 599}}},
    {{"SRCleaning_Sofa1.png", {496, 292}}, 1}, {{"SRCleaning_Pot1.png", {298, 502}}},
    {{"SRCleaning_Clock1.png", {523, 610}}},   {{"SRCleaning_WallPaint.png", {517, 486}}},
    {{"SRRepair_Lamp2.png", {698, 422}}},      {{"SRCleaning_TV1.png", {867, 267}}},
};
constexpr int kRoomCount = static_cast<int>(sizeof kRoom / sizeof kRoom[0]);

constexpr Vec2 kDustHome[SecondRoomCleaning::kDust] = {
    {880, 78}, {147, 140}, {67, 74}, {231, 159}, {664, 118}, {241, 65}, {964, 59}, {419, 129}};
constexpr Vec2 kBinSpots[] = {{775, 157}, {774, 156}};
// Where a dust piece counts as in the bins (design units).
constexpr engine::Rect kBinMouth{734, 175, 107, 98};
constexpr Vec2 kDustDropFrom{772, 215};
constexpr Vec2 kDustDropTo{775, 65};
constexpr int kHeldDustZ = 5;

// The tasks in popup order; the room taps test their objects in the order
// pot, sofa, wall and clock, photo frame, carpet, TV.
enum TaskNumber { kPot = 1, kFrame, kTv, kWall, kSofa, kCarpet };
const std::vector<int> kRoomTapOrder{kPot, kSofa, kWall, kFrame, kCarpet, kTv};
// Task arrows 1 to 6 stand over the pot, sofa, clock, photo frame, carpet
// and TV.
using levelkit::ArrowRow;
constexpr ArrowRow kArrows[] = {
    ArrowRow::down({292, 593}, kPot).atZ(1),    ArrowRow::down({510, 364}, kSofa).atZ(1),
    ArrowRow::down({521, 585}, kWall).atZ(1),   ArrowRow::down({873, 600}, kFrame).atZ(1),
    ArrowRow::down({505, 126}, kCarpet).atZ(1), ArrowRow::down({898, 387}, kTv).atZ(1),
};
constexpr int kCarpetArrow = 4;

}  // namespace

bool SecondRoomCleaning::buildRoom() {
    engine::Sprite* room[kRoomCount] = {};
    if (!addRoom(kRoom, room)) return false;
    background = room[kBackgroundNode];
    buildDustAndBins();

    engine::Sprite* arrows[std::size(kArrows)] = {};
    if (!addArrows(kArrows, arrows)) return false;
    carpetArrow = arrows[kCarpetArrow];
    carpetArrow->setVisible(false);  // the dust side job shows it

    levelkit::RoomRules rules;
    rules.popupZ = 5;
    setRules(rules);
    setRoomTapOrder(kRoomTapOrder);
    using namespace second_room_cleaning;
    return addTask<PotTask>(room[kPotNode]) &&
           addTask<BrushAndClothTask>(BrushAndClothTask::photoFrame(), room[kFrameNode]) &&
           addTask<TvTask>(room[kTvNode]) &&
           addTask<WallTask>(room[kClockNode], room[kWallPaintNode]) &&
           addTask<BrushAndClothTask>(BrushAndClothTask::sofa(), room[kSofaNode]) &&
           addTask<CarpetTask>(room[kCarpetNode]);
}

void SecondRoomCleaning::buildDustAndBins() {
    for (int j = 1; j <= kDust; ++j) {
        dust[j] = addSprite(this, engine::format("SRCleaning_Dust%d.png", j), kDustHome[j - 1]);
        engine::Sprite* arrow = engine::Sprite::create("hintArrow.png");
        const Vec2 home = pt(kDustHome[j - 1]);
        arrow->setScale(0.5f * sx, 0.5f * sy);
        arrow->setPosition(home);
        addChild(arrow, 1);
        levelkit::bob(arrow, {0, 60}, {0, 50});
        dustArrows[j] = arrow;
    }
    for (int l = 1; l <= 2; ++l)
        binParts[l] =
            addSprite(this, engine::format("SRCleaning_Bin%d.png", l), kBinSpots[l - 1], 1);
    binParts[2]->setLocalZOrder(2);

    // The dust side job: the room's own rule, tried before the tasks while
    // every popup is shut. A piece taken pulses the bins; one brought into
    // their mouth is binned, one let go short of it goes back.
    std::vector<engine::Node*> pieces(dust.begin(), dust.end());
    const engine::Rect mouth(pt(kBinMouth.origin),
                             {kBinMouth.size.width * sx, kBinMouth.size.height * sy});
    roomDrag(0, pieces)
        .idle()
        .keepHint()
        .when([this](int j) { return !binned[j]; })
        .raise(kHeldDustZ)
        .ontoRect(mouth)
        .picked([this](int j) {
            dustArrows[j]->setVisible(false);
            bins(true);
        })
        .hit([this](int j, int) { binDust(j); })
        .released([this](int) { bins(false); })
        .missedWhenBack([this](int j) {
            dust[j]->setLocalZOrder(0);
            dustArrows[j]->setVisible(true);
        });
    levelkit::TouchRoute route;
    route.rest = levelkit::RouteRest::RoomRulesFirst;
    setRoute(route);
}

// --- touches -------------------------------------------------------------

// A dust piece stays held over a touch end swallowed under a modal layer,
// and a room tap may then open a popup. Once that popup is open the task
// takes the moves and the ends, and the piece waits where it is; the route
// would give them to the piece it holds, so this case stays here.
levelkit::Task* SecondRoomCleaning::openOverHeldDust() const {
    return roomHeld.isDragging() ? openTask() : nullptr;
}

void SecondRoomCleaning::touchMoved(Vec2 p) {
    levelkit::Task* t = openOverHeldDust();
    if (t == nullptr) return TaskRoom::touchMoved(p);
    if (t->held.isDragging()) t->moved(p);
}

void SecondRoomCleaning::touchEnded(Vec2 p) {
    levelkit::Task* t = openOverHeldDust();
    if (t == nullptr) return TaskRoom::touchEnded(p);
    if (!t->held.isDragging()) return;
    if (rules().touchEndDrops) t->held.letGo();
    t->ended(p);
}

// --- the dust side job ---------------------------------------------------

void SecondRoomCleaning::bins(bool pulse) {
    for (engine::Sprite* part : binParts) {
        part->stopAllActions();
        part->setScale(sx, sy);
        if (pulse) levelkit::pulse(part, 0.6f, {0.9f * sx, 0.9f * sy}, {sx, sy});
    }
}

void SecondRoomCleaning::binDust(int j) {
    bins(false);
    binned[j] = true;
    ++dustBinned;
    dustArrows[j]->stopAllActions();
    dustArrows[j]->setScale(0.f);
    levelkit::playLater(background, 0.3f, "trash_garbage.mp3");
    engine::Sprite* piece = dust[j];
    piece->setLocalZOrder(1);
    piece->setPosition(pt(kDustDropFrom));
    piece->runAction(act::together(act::scaleTo(0.5f, 0.f), act::moveTo(0.5f, pt(kDustDropTo))));
    if (dustBinned < kDust) return;
    carpetArrow->setVisible(true);
    for (engine::Sprite* part : binParts) levelkit::vanish(part, 0.4f, 1.f);
}
