/*
 * Slides a panel node between its two places, tells whether it stands in, and runs an endless tool
 * pulse.
 */
#include "levels/construction/HousePanels.h"

#include "engine/Act.h"

namespace house {

namespace {
constexpr float kSlide = 1.f;
constexpr float kPulseHalf = 0.5f;
constexpr float kPulseLow = 0.8f;
}  // namespace

void slideIn(engine::Node* panel) {
    panel->runAction(act::backOut(act::moveTo(kSlide, kPanelIn)));
}

void slideOut(engine::Node* panel) {
    panel->runAction(act::backIn(act::moveTo(kSlide, kPanelOut)));
}

bool standsIn(const engine::Node* panel) {
    // An exact comparison: a panel still short of kPanelIn.x does not count as in, nor does a null
    // one.
    return panel != nullptr && panel->getPositionX() == kPanelIn.x;
}

void pulse(engine::Node* tool, float sx, float sy) {
    tool->runAction(act::forever(act::scaleTo(kPulseHalf, sx, sy),
                                 act::scaleTo(kPulseHalf, kPulseLow * sx, kPulseLow * sy)));
}

}  // namespace house
