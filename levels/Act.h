// Short names for the actions the levels chain together, so that a step's
// animation reads like its description: seq(wait(0.3f), moveTo(0.5f, p),
// call([&] { ... })).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Types.h"

namespace act {

using engine::FiniteTimeAction;
using engine::Vec2;

inline engine::DelayTime* wait(float seconds) {
    return engine::DelayTime::create(seconds);
}
inline engine::MoveTo* moveTo(float seconds, Vec2 to) {
    return engine::MoveTo::create(seconds, to);
}
inline engine::MoveBy* moveBy(float seconds, Vec2 by) {
    return engine::MoveBy::create(seconds, by);
}
inline engine::ScaleTo* scaleTo(float seconds, float s) {
    return engine::ScaleTo::create(seconds, s);
}
inline engine::ScaleTo* scaleTo(float seconds, float sx, float sy) {
    return engine::ScaleTo::create(seconds, sx, sy);
}
inline engine::RotateTo* rotateTo(float seconds, float degrees) {
    return engine::RotateTo::create(seconds, degrees);
}
inline engine::FadeIn* fadeIn(float seconds) {
    return engine::FadeIn::create(seconds);
}
inline engine::FadeOut* fadeOut(float seconds) {
    return engine::FadeOut::create(seconds);
}
inline engine::ProgressTo* progressTo(float seconds, float percent) {
    return engine::ProgressTo::create(seconds, percent);
}
inline engine::Show* show() {
    return engine::Show::create();
}
inline engine::Hide* hide() {
    return engine::Hide::create();
}
inline engine::Place* place(Vec2 at) {
    return engine::Place::create(at);
}
inline engine::CallFunc* call(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}

inline engine::EaseBackIn* backIn(engine::ActionInterval* a) {
    return engine::EaseBackIn::create(a);
}
inline engine::EaseBackOut* backOut(engine::ActionInterval* a) {
    return engine::EaseBackOut::create(a);
}

template <class... A>
engine::Sequence* seq(A*... actions) {
    return engine::Sequence::create(std::vector<FiniteTimeAction*>{actions...});
}
template <class... A>
engine::Spawn* together(A*... actions) {
    return engine::Spawn::create(std::vector<FiniteTimeAction*>{actions...});
}
template <class... A>
engine::RepeatForever* forever(A*... actions) {
    return engine::RepeatForever::create(seq(actions...));
}

// A frame animation over separate picture files; it ends on the last frame.
inline engine::Animate* frames(std::vector<std::string> files, float delayPerFrame,
                               unsigned loops) {
    return engine::Animate::create(
        engine::Animation::create(std::move(files), delayPerFrame, loops));
}

}  // namespace act
