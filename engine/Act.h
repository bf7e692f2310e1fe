// Short names for the actions the game chains together, so that an
// animation reads like its description: seq(wait(0.3f), moveTo(0.5f, p),
// call([&] { ... })). Every builder returns the same autoreleased action as
// the engine's create() it stands for.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Types.h"

namespace act {

using engine::ActionInterval;
using engine::FiniteTimeAction;
using engine::Vec2;

// --- timing and calls --------------------------------------------------------

inline engine::DelayTime* wait(float seconds) {
    return engine::DelayTime::create(seconds);
}
inline engine::CallFunc* call(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}

// --- motion ------------------------------------------------------------------

inline engine::MoveTo* moveTo(float seconds, Vec2 to) {
    return engine::MoveTo::create(seconds, to);
}
inline engine::MoveBy* moveBy(float seconds, Vec2 by) {
    return engine::MoveBy::create(seconds, by);
}
inline engine::JumpTo* jumpTo(float seconds, Vec2 to, float height, int jumps) {
    return engine::JumpTo::create(seconds, to, height, jumps);
}
inline engine::JumpBy* jumpBy(float seconds, Vec2 by, float height, int jumps) {
    return engine::JumpBy::create(seconds, by, height, jumps);
}
inline engine::Place* place(Vec2 at) {
    return engine::Place::create(at);
}

// --- scale and rotation ------------------------------------------------------

inline engine::ScaleTo* scaleTo(float seconds, float s) {
    return engine::ScaleTo::create(seconds, s);
}
inline engine::ScaleTo* scaleTo(float seconds, float sx, float sy) {
    return engine::ScaleTo::create(seconds, sx, sy);
}
inline engine::ScaleBy* scaleBy(float seconds, float s) {
    return engine::ScaleBy::create(seconds, s);
}
inline engine::RotateTo* rotateTo(float seconds, float degrees) {
    return engine::RotateTo::create(seconds, degrees);
}
inline engine::RotateBy* rotateBy(float seconds, float degrees) {
    return engine::RotateBy::create(seconds, degrees);
}
inline engine::FlipX* flipX(bool flipped) {
    return engine::FlipX::create(flipped);
}
inline engine::FlipY* flipY(bool flipped) {
    return engine::FlipY::create(flipped);
}

// --- visibility, opacity and colour ------------------------------------------

inline engine::Show* show() {
    return engine::Show::create();
}
inline engine::Hide* hide() {
    return engine::Hide::create();
}
inline engine::FadeIn* fadeIn(float seconds) {
    return engine::FadeIn::create(seconds);
}
inline engine::FadeOut* fadeOut(float seconds) {
    return engine::FadeOut::create(seconds);
}
inline engine::FadeTo* fadeTo(float seconds, std::uint8_t opacity) {
    return engine::FadeTo::create(seconds, opacity);
}
inline engine::TintTo* tint(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return engine::TintTo::create(seconds, r, g, b);
}

// --- progress bars -------------------------------------------------------------

inline engine::ProgressTo* progressTo(float seconds, float percent) {
    return engine::ProgressTo::create(seconds, percent);
}
inline engine::ProgressFromTo* progress(float seconds, float fromPercent, float toPercent) {
    return engine::ProgressFromTo::create(seconds, fromPercent, toPercent);
}

// --- easings -------------------------------------------------------------------

inline engine::EaseBackIn* backIn(ActionInterval* a) {
    return engine::EaseBackIn::create(a);
}
inline engine::EaseBackOut* backOut(ActionInterval* a) {
    return engine::EaseBackOut::create(a);
}
inline engine::EaseBackInOut* backInOut(ActionInterval* a) {
    return engine::EaseBackInOut::create(a);
}
inline engine::EaseBounceIn* bounceIn(ActionInterval* a) {
    return engine::EaseBounceIn::create(a);
}
inline engine::EaseBounceOut* bounceOut(ActionInterval* a) {
    return engine::EaseBounceOut::create(a);
}
inline engine::EaseElasticOut* elasticOut(ActionInterval* a, float period = 0.3f) {
    return engine::EaseElasticOut::create(a, period);
}
inline engine::EaseIn* easeIn(ActionInterval* a, float rate) {
    return engine::EaseIn::create(a, rate);
}

// --- the camera ------------------------------------------------------------------

// A turn about the node as a camera circling it would show it: radius and
// angles (degrees) from their start by their deltas.
inline engine::OrbitCamera* orbit(float seconds, float radius, float deltaRadius, float angleZ,
                                  float deltaAngleZ, float angleX, float deltaAngleX) {
    return engine::OrbitCamera::create(seconds, radius, deltaRadius, angleZ, deltaAngleZ, angleX,
                                       deltaAngleX);
}

// --- composition ---------------------------------------------------------------

template <class... A>
engine::Sequence* seq(A*... actions) {
    return engine::Sequence::create(std::vector<FiniteTimeAction*>{actions...});
}
// The same over a list built step by step; null entries are left out.
inline engine::Sequence* seq(std::vector<FiniteTimeAction*> actions) {
    return engine::Sequence::create(std::move(actions));
}
template <class... A>
engine::Spawn* together(A*... actions) {
    return engine::Spawn::create(std::vector<FiniteTimeAction*>{actions...});
}
// The actions one after the other, repeated for ever.
template <class... A>
engine::RepeatForever* forever(A*... actions) {
    return engine::RepeatForever::create(seq(actions...));
}
// One action repeated for ever, not wrapped in a sequence.
inline engine::RepeatForever* loop(FiniteTimeAction* action) {
    return engine::RepeatForever::create(action);
}
// One action run `times` times.
inline engine::Repeat* repeat(FiniteTimeAction* action, unsigned times) {
    return engine::Repeat::create(action, times);
}

// A frame animation over separate picture files; it ends on the last frame.
inline engine::Animate* frames(std::vector<std::string> files, float delayPerFrame,
                               unsigned loops = 1) {
    return engine::Animate::create(
        engine::Animation::create(std::move(files), delayPerFrame, loops));
}

}  // namespace act
