#include "levels/cleaning/store_room_cleaning/ToolBox.h"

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

struct BoxRow {
    const char* icon;
    Vec2 iconIn;
    const char* tool;
};
// Tools 1 to 4: the brush, the wiper, the liquid bottle and the water spray.
constexpr BoxRow kToolRows[ToolBox::kTools] = {
    {"Layer_Tools_Box_1.png", {712, 135}, "Layer_Tool_01.png"},
    {"Layer_Tools_Box_2.png", {901, 126}, "Layer_Tool_02.png"},
    {"Layer_Tools_Box_3.png", {840, 120}, "Layer_tool_3_2.png"},
    {"Layer_Tools_Box_4.png", {769, 114}, "Layer_tool_4_1.png"},
};

constexpr int kBoxZ = 52, kIconZ = 53, kToolZ = 55;
constexpr float kToolScale = 0.75f, kNozzleScale = 0.5f;

engine::Sprite* parkedSprite(engine::Node* parent, const char* picture, float scale, int z) {
    engine::Sprite* s = engine::Sprite::create(picture);
    if (s == nullptr) return nullptr;
    s->setScale(scale);
    s->setPosition(levelkit::kParkPosition);
    parent->addChild(s, z);
    return s;
}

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
        const Vec2 in = kToolRows[t - 1].iconIn;
        slots_[t] = level.addSprite(&level, kToolRows[t - 1].icon, in + kOut, kIconZ);
        if (slots_[t] == nullptr) return false;
        parts.push_back({slots_[t], level.pt(in), level.pt(in + kOut)});
    }
    panel_ = levelkit::ToolPanel(std::move(parts), kSlide);
    const float openScale = level.board().mean();
    for (int t = 1; t <= kTools; ++t) {
        tools_[t] = parkedSprite(&level, kToolRows[t - 1].tool, kToolScale * openScale, kToolZ);
        if (tools_[t] == nullptr) return false;
    }
    nozzle_ = parkedSprite(&level, "Layer_tool_4_Spary.png", kNozzleScale * openScale, kToolZ);
    if (nozzle_ == nullptr) return false;
    nozzle_->setVisible(false);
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
    tools_[t]->setPosition(p);
}

void ToolBox::putBack(int t, float wait, std::function<void()> then, std::function<void()> atSlot) {
    if (!holds(t)) return;
    engine::Sprite* icon = slots_[t];
    engine::Sprite* tool = tools_[t];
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
