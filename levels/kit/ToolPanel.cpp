/*
 * Slides the parts of a panel together between their in and out points. No flag records the side:
 * the tests read the parts' positions, and isIn() and isOut() also want every part free of running
 * actions, so both are false during a slide.
 */
#include "levels/kit/ToolPanel.h"

#include <vector>

#include "engine/Act.h"

namespace levelkit {

void ToolPanel::slide(bool in, float delay, std::function<void()> then) {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const PanelPart& part = parts_[i];
        if (slide_.stopsFirst) part.node->stopAllActions();
        engine::ActionInterval* move = eased(act::moveTo(slide_.seconds, in ? part.in : part.out),
                                             in ? slide_.in : slide_.out);
        // Only the first part carries `then`, so it runs once for the whole panel, and a panel
        // without parts does not run it at all.
        const bool calls = i == 0 && then;
        if (delay <= 0.f && !calls) {
            part.node->runAction(move);
            continue;
        }
        std::vector<engine::FiniteTimeAction*> steps;
        if (delay > 0.f) steps.push_back(act::wait(delay));
        steps.push_back(move);
        if (calls) steps.push_back(act::call(std::move(then)));
        part.node->runAction(act::seq(std::move(steps)));
    }
}

void ToolPanel::slideIn(float delay, std::function<void()> then) {
    slide(true, delay, std::move(then));
}

void ToolPanel::slideOut(float delay, std::function<void()> then) {
    slide(false, delay, std::move(then));
}

bool ToolPanel::restsAt(bool in) const {
    if (parts_.empty()) return false;
    for (const PanelPart& part : parts_)
        if (part.node == nullptr || part.node->getNumberOfRunningActions() != 0 ||
            part.node->getPosition() != (in ? part.in : part.out))
            return false;
    return true;
}

bool ToolPanel::isIn() const {
    return restsAt(true);
}

bool ToolPanel::isOut() const {
    return restsAt(false);
}

// Looks only at the first part's x, ignoring running actions and the other parts, so it can be
// true while isIn() is false.
bool ToolPanel::standsIn() const {
    const engine::Node* first = node();
    return first != nullptr && first->getPositionX() == parts_.front().in.x;
}

}  // namespace levelkit
