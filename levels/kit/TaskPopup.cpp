/*
 * Builds popups at scale 0 and plays each opening or closing as a single action sequence on the
 * popup itself. The popup's scale is the only record of its phase: exactly 0 is shut, exactly the
 * open scale is open, and any other value is neither.
 */
#include "levels/kit/TaskPopup.h"

#include <vector>

#include "engine/Act.h"

namespace levelkit {

engine::Layer* addTaskPopup(engine::Node* level, int z) {
    engine::Layer* popup = engine::Layer::create();
    level->addChild(popup, z);
    popup->setScale(0.f);
    return popup;
}

bool isPopupOpen(const engine::Node* popup, float openScale) {
    return popup->getScaleX() == openScale && popup->getScaleY() == openScale;
}

bool isPopupShut(const engine::Node* popup) {
    return popup->getScaleX() == 0.f && popup->getScaleY() == 0.f;
}

void openPopup(engine::Node* popup, const PopupOpening& o) {
    std::vector<engine::FiniteTimeAction*> steps{
        eased(act::scaleTo(o.duration, o.openScale), o.ease)};
    if (o.firstVoice != nullptr) {
        const std::string first = o.firstVoice;
        steps.push_back(act::call([first] { playOnce(first); }));
    }
    if (o.secondVoice != nullptr) {
        const std::string second = o.secondVoice;
        steps.push_back(act::wait(o.voiceGap));
        steps.push_back(act::call([second] { playOnce(second); }));
    }
    popup->runAction(act::seq(std::move(steps)));
}

void closePopup(engine::Node* popup, const PopupClosing& c, std::function<void()> completion,
                std::function<void()> beforeShrink) {
    std::vector<engine::FiniteTimeAction*> steps;
    // The completion is copied here and before the shrink but moved at the end; the three tests
    // exclude one another, so it is queued once. With BeforeShrink, a wait of 3 and a duration of
    // 0.3, it runs at 3 s and the popup reaches 0 at 3.3 s.
    if (c.completion == Completion::BeforeClose) steps.push_back(act::call(completion));
    // An open popup keeps its scale through this wait, so isPopupOpen() stays true until the
    // shrink starts.
    steps.push_back(act::wait(c.wait));
    if (c.completion == Completion::BeforeShrink) steps.push_back(act::call(completion));
    if (beforeShrink) steps.push_back(act::call(std::move(beforeShrink)));
    steps.push_back(eased(act::scaleTo(c.duration, 0.f), c.ease));
    if (c.completion == Completion::AfterClose) steps.push_back(act::call(std::move(completion)));
    popup->runAction(act::seq(std::move(steps)));
}

}  // namespace levelkit
