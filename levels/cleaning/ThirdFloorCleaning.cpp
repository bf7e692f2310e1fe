#include "levels/cleaning/ThirdFloorCleaning.h"

#include <iterator>
#include <optional>
#include <utility>

#include "app/Globals.h"
#include "engine/Sprite.h"
#include "levels/cleaning/third_floor_cleaning/ChairTask.h"
#include "levels/cleaning/third_floor_cleaning/ComputerTask.h"
#include "levels/cleaning/third_floor_cleaning/PhotoFrameTask.h"
#include "levels/cleaning/third_floor_cleaning/SpiderTask.h"
#include "levels/cleaning/third_floor_cleaning/TableTask.h"
#include "levels/cleaning/third_floor_cleaning/WindowTask.h"
#include "levels/kit/RoomRows.h"
#include "levels/kit/TouchRoute.h"
#include "services/Hint.h"

using engine::Vec2;

namespace {

// The room, in drawing order.
enum RoomNode {
    kBackgroundNode,
    kWallCrackNode,
    kPhotoFrameNode,
    kComputerNode,
    kSpiderNode,
    kTelescopeNode,
    kChairNode,
    kTableNode,
    kTableObjectsNode,
    kSunLightNode,
};
constexpr levelkit::RoomRow kRoom[] = {
    {{"ThirdFloorCleaning_Bg.png", {512, 384}}},
    {{"TFC_WallCrack.png", {556, 429}}},
    {{"TFC_PhotoFrame_Dirty.png", {538, 571}}},
    {{"TFC_Computer_Dirty.png", {270, 296}}},
    {{"TFC_Spider.png", {88, 507}}},
    {{"TFC_Telescope.png", {608, 202}}},
    {{"TFC_Chair_Dirty.png", {186, 176}}},
    {{"TFC_Table.png", {890, 235}}},
    {{"TFC_Table_Objects.png", {854, 129}}},
    {{"TFC_Sun_Light.png", {841, 508}}, 0, {}, false},  // its box is the window's tap area
};

// Where the numbered room arrows stand, task by task (the photo frame's is
// its picture's position); the window's points in from the left.
constexpr Vec2 kArrowPoints[ThirdFloorCleaning::kTasks] = {{186, 184}, {252, 410}, {74, 546},
                                                           {538, 571}, {890, 257}, {926, 581}};

// The shared tools: above the popups, resting off the right edge.
constexpr int kToolZ = 51;
constexpr int kPopupZ = 50;
constexpr Vec2 kToolRest{1300, 180};
constexpr Vec2 kToolWork{830, 180};
constexpr levelkit::RoomToolRow kTools[] = {
    {"DustCleenTool.png", 0.6f, false, std::nullopt, true},
    {"Layer_tool_4_Spary.png", 0.75f, false, std::nullopt, false},
    {"Layer_tool_4_1.png", 0.75f, false, 1, true},
    {"Layer_Tool_02.png", 0.75f, true, 1, true},
};

// Every touch goes to the task marked open, from its room tap until a while
// after its end (its moves move a piece only while it holds one); with none
// marked a touch that begins is a room tap: the first unfinished object
// under the finger opens its popup, with no arrow needed and no input lock,
// and the room's arrows go. Lifting the finger always stops the work sound.
levelkit::TouchRoute route() {
    levelkit::TouchRoute r;
    r.began = {{levelkit::kEveryTask, levelkit::isMarkedOpen}};
    r.moved = r.began;
    r.ended = r.began;
    r.stop = levelkit::SoundAtEnd::Always;
    r.roomTap = levelkit::RoomTapRule::unguarded();
    r.roomTap.marks = true;
    return r;
}

}  // namespace

bool ThirdFloorCleaning::buildRoom() {
    // The arrows of an earlier visit are not showing any more.
    arrows_ = levelkit::NumberedArrows([this](int) { return hint; }, Hint::kArrowCount);
    arrows_.clearFlags();

    Sprite* room[std::size(kRoom)] = {};
    if (!addRoom(kRoom, room)) return false;
    background = room[kBackgroundNode];
    for (int n = 1; n <= kTasks; ++n) arrowPoints_[n] = pt(kArrowPoints[n - 1]);
    if (!buildTools()) return false;

    levelkit::RoomRules rules;
    rules.tasks = kTasks;
    rules.popupZ = kPopupZ;
    setRules(rules);
    levelkit::TouchRoute touches = route();
    touches.roomTap.tapped = [this](levelkit::Task&) { hideAllArrows(); };
    setRoute(std::move(touches));
    using namespace third_floor_cleaning;
    const bool built = addTask<ChairTask>(room[kChairNode]) &&
                       addTask<ComputerTask>(room[kComputerNode]) &&
                       addTask<SpiderTask>(room[kSpiderNode]) &&
                       addTask<PhotoFrameTask>(room[kPhotoFrameNode], room[kWallCrackNode]) &&
                       addTask<TableTask>(room[kTableNode], room[kTableObjectsNode]) &&
                       addTask<WindowTask>(room[kSunLightNode]);
    if (!built) return false;
    scheduleOnce(&ThirdFloorCleaning::popupHint, 1.f);
    return true;
}

bool ThirdFloorCleaning::buildTools() {
    if (!tools.build(*this, kTools, kToolRest, kToolWork, kToolZ)) return false;
    tool(kSprayMarker)->setVisible(false);
    return true;
}

bool ThirdFloorCleaning::isDone(int number) const {
    const levelkit::Task* t = task(number);
    return t != nullptr && t->hasEnded();
}

// --- arrows and sounds ---------------------------------------------------

void ThirdFloorCleaning::popupHint() {
    using Pointing = levelkit::NumberedArrows::Pointing;
    for (int n = 1; n <= kTasks; ++n) {
        if (isDone(n))
            arrows_.hide(n);
        else
            arrows_.show(n, arrowPoints_[n], 0.2f,
                         n == kWindow ? Pointing::FromLeft : Pointing::Down);
    }
}

void ThirdFloorCleaning::itemArrows(int count, const std::function<bool(int)>& unfinished,
                                    const std::function<Vec2(int)>& at) const {
    for (int n = 1; n <= count; ++n) {
        if (unfinished(n))
            arrows_.showOnce(n, at(n), 0.2f);
        else if (arrows_.isShowing(n))
            arrows_.hide(n);
    }
}

void ThirdFloorCleaning::hideAllArrows() const {
    arrows_.hideAll();
}
