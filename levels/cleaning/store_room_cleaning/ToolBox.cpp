#include "levels/cleaning/store_room_cleaning/ToolBox.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/Act.h"
#include "levels/kit/Level.h"

namespace store_room_cleaning {
namespace {

using engine::Vec2;

constexpr Vec2 kBoxIn{815, 125};
constexpr Vec2 kOut{500, 0};  // how far right of the board the box waits
constexpr levelkit::PanelSlide kSlide{1.f, levelkit::Ease::Linear, levelkit::Ease::Linear, true};
constexpr float kBack = 0.3f;  // a tool's way back to its icon

// The icons of tools 1 to 4: the brush, the wiper, the liquid bottle and
// the water spray.
constexpr levelkit::PictureAt kIcons[ToolBox::kTools] = {
    {"Layer_Tools_Box_1.png", {712, 135}},
    {"Layer_Tools_Box_2.png", {901, 126}},
    {"Layer_Tools_Box_3.png", {840, 120}},
    {"Layer_Tools_Box_4.png", {769, 114}},
};

constexpr int kBoxZ = 52, kIconZ = 53, kToolZ = 55;

// The tools of those icons, then the spray's nozzle: all parked
// until taken, at their scale times the mean factor.
constexpr levelkit::RoomToolRow kParkedTools[ToolBox::kTools + 1] = {
    {"Layer_Tool_01.png", 0.75f, true, std::nullopt, false},
    {"Layer_Tool_02.png", 0.75f, true, std::nullopt, false},
    {"Layer_tool_3_2.png", 0.75f, true, std::nullopt, false},
    {"Layer_tool_4_1.png", 0.75f, true, std::nullopt, false},
    {"Layer_tool_4_Spary.png", 0.5f, true, std::nullopt, false},
};

}  // namespace

bool ToolBox::build(levelkit::Level& level) {
    engine::Sprite* back = level.addSprite(&level, "ToolBox_1.png", kBoxIn + kOut, kBoxZ);
    engine::Sprite* front = level.addSprite(&level, "ToolBox_2.png", kBoxIn + kOut, kBoxZ);
    if (back == nullptr || front == nullptr) return false;
    front->setLocalZOrder(kToolZ);
    std::vector<levelkit::PanelPart> parts;
    for (engine::Sprite* half : {back, front})
        parts.push_back({half, level.pt(kBoxIn), level.pt(kBoxIn + kOut)});
    for (int t = 1; t <= kTools; ++t) {
        const Vec2 in = kIcons[t - 1].spot;
        slots_[t] = level.addSprite(&level, kIcons[t - 1].picture, in + kOut, kIconZ);
        if (slots_[t] == nullptr) return false;
        parts.push_back({slots_[t], level.pt(in), level.pt(in + kOut)});
    }
    panel_ = levelkit::ToolPanel(std::move(parts), kSlide);
    // Parked tools have no rest or work point of their own.
    if (!tools_.build(level, kParkedTools, {}, {}, kToolZ)) return false;
    nozzle()->setVisible(false);
    return true;
}

void ToolBox::slide(bool in) {
    shown_ = in;
    if (in)
        panel_.slideIn();
    else
        panel_.slideOut();
}

void ToolBox::take(int t, Vec2 p) {
    if (!holds(t)) return;
    held = true;
    slots_[t]->setVisible(false);
    tool(t)->setPosition(p);
}

void ToolBox::putBack(int t, float wait, std::function<void()> then, std::function<void()> atSlot) {
    if (!holds(t)) return;
    engine::Sprite* icon = slots_[t];
    engine::Sprite* tool = this->tool(t);
    const auto arrive = [icon, tool, atSlot = std::move(atSlot), then = std::move(then)] {
        if (atSlot) atSlot();
        icon->setVisible(true);
        tool->setPosition(levelkit::kParkPosition);
        if (then) then();
    };
    tool->runAction(
        act::seq(act::wait(wait), act::moveTo(kBack, icon->getPosition()), act::call(arrive)));
}

}  // namespace store_room_cleaning
