#include "levels/cleaning/store_room_cleaning/ToolBox.h"

#include "engine/Act.h"
#include "levels/kit/Level.h"

namespace store_room_cleaning {
namespace {

using engine::Vec2;

constexpr Vec2 kBoxIn{815, 125};
constexpr Vec2 kOut{500, 0};  // how far right of the board the box waits
constexpr float kSlide = 1.f;
constexpr float kBack = 0.3f;  // a tool's way back to its icon

struct ToolRow {
    const char* icon;
    Vec2 iconIn;
    const char* tool;
};
// Tools 1 to 4: the brush, the wiper, the liquid bottle and the water spray.
constexpr ToolRow kToolRows[ToolBox::kTools] = {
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
    level_ = &level;
    back_ = level.addSprite(&level, "ToolBox_1.png", kBoxIn + kOut, kBoxZ);
    front_ = level.addSprite(&level, "ToolBox_2.png", kBoxIn + kOut, kBoxZ);
    if (back_ == nullptr || front_ == nullptr) return false;
    front_->setLocalZOrder(kToolZ);
    for (int t = 1; t <= kTools; ++t) {
        slots_[t] =
            level.addSprite(&level, kToolRows[t - 1].icon, kToolRows[t - 1].iconIn + kOut, kIconZ);
        if (slots_[t] == nullptr) return false;
    }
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
    const Vec2 by = in ? Vec2() : kOut;
    for (engine::Sprite* half : {back_, front_}) {
        half->stopAllActions();
        half->runAction(act::moveTo(kSlide, level_->pt(kBoxIn + by)));
    }
    for (int t = 1; t <= kTools; ++t) {
        slots_[t]->stopAllActions();
        slots_[t]->runAction(act::moveTo(kSlide, level_->pt(kToolRows[t - 1].iconIn + by)));
    }
}

int ToolBox::pickAt(Vec2 p, int popup) const {
    if (popup == 0 || armedFor != popup || held) return 0;
    for (int t = 1; t <= kTools; ++t) {
        if (t != currentTool || !slots_[t]->getBoundingBox().containsPoint(p)) continue;
        return tools_[t]->getNumberOfRunningActions() == 0 ? t : 0;
    }
    return 0;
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
