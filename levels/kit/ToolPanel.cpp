#include "levels/kit/ToolPanel.h"

#include <vector>

#include "engine/Act.h"

namespace levelkit {

void ToolPanel::slide(engine::Vec2 to, float seconds, float delay, std::function<void()> then) {
    std::vector<engine::FiniteTimeAction*> moves;
    if (delay > 0.f) moves.push_back(act::wait(delay));
    moves.push_back(act::moveTo(seconds, to));
    if (then) moves.push_back(act::call(std::move(then)));
    panel_->runAction(act::seq(std::move(moves)));
}

void ToolPanel::slideIn(float seconds, float delay, std::function<void()> then) {
    slide(in_, seconds, delay, std::move(then));
}

void ToolPanel::slideOut(float seconds, float delay, std::function<void()> then) {
    slide(out_, seconds, delay, std::move(then));
}

bool ToolPanel::isIn() const {
    return panel_ != nullptr && panel_->getNumberOfRunningActions() == 0 &&
           panel_->getPosition() == in_;
}

bool ToolPanel::isOut() const {
    return panel_ != nullptr && panel_->getNumberOfRunningActions() == 0 &&
           panel_->getPosition() == out_;
}

}  // namespace levelkit
