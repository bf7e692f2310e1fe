/*
 * Plays the hints as actions on sprites that init() builds once, so showing a hint creates no
 * sprite. Each show method supplies a motion, and placedMotion() puts the delay and the start
 * point in front of it. The hide methods all end in park(), which a counted hand slide also
 * reaches by itself after its last round.
 */
#include "services/Hint.h"

#include "app/InputSwitch.h"
#include "app/SceneFactory.h"
#include "engine/Act.h"
#include "engine/Sprite.h"

namespace {

using engine::Vec2;

// Long enough to pass for endless: even the shortest motion, the 0.6 s circle pulse, runs for
// 600,000 s, almost seven days.
constexpr unsigned kRepeats = 1000000;
constexpr float kCircleScale = 0.4f;
constexpr float kArrowScale = 0.5f;
constexpr float kArrowLift = 10;  // an upright arrow stands this far above its point
constexpr float kArrowBob = 5;    // and bobs this much higher

// wait `delay`, place at `start`, then `motion` repeated `times` times.
engine::ActionInterval* placedMotion(float delay, Vec2 start, engine::FiniteTimeAction* motion,
                                     unsigned times) {
    // The place step comes after the wait, so a parked sprite stays parked until the delay is
    // over.
    return act::seq(act::wait(delay), act::place(start), act::repeat(motion, times));
}

}  // namespace

Hint* Hint::create() {
    return app::create<Hint>();
}

bool Hint::init() {
    if (!engine::Layer::init()) return false;
    circle_ = engine::Sprite::create("RoundHint.png");
    hand_ = engine::Sprite::create("HandHint.png");
    if (circle_ == nullptr || hand_ == nullptr) return false;
    circle_->setScale(kCircleScale);
    addChild(circle_);
    addChild(hand_);
    for (int i = 1; i <= kArrowCount; ++i) {
        arrows_[i] = engine::Sprite::create("hintArrow.png");
        if (arrows_[i] == nullptr) return false;
        arrows_[i]->setScale(kArrowScale);
        arrows_[i]->setAnchorPoint({0.5f, 0});
        addChild(arrows_[i]);
    }
    for (engine::Node* child : getChildren()) child->setPosition(kParkPosition);
    app::TouchOn();
    return true;
}

// Index 0 or 19 gives null, which park() and runArrow() ignore, so a number out of range shows and
// hides nothing.
engine::Sprite* Hint::arrow(int index) const {
    return (index >= 1 && index <= kArrowCount) ? arrows_[index] : nullptr;
}

// Only the arrows ask for the rotation reset: MultiArrowHint() sets no angle, so an arrow last
// used sideways would otherwise stay turned.
void Hint::park(engine::Sprite* sprite, bool resetRotation) {
    if (sprite == nullptr) return;
    if (resetRotation) sprite->setRotation(0);
    sprite->stopAllActions();
    sprite->setPosition(kParkPosition);
}

void Hint::OneWayHint(float delay, Vec2 from, Vec2 to) {
    slideHand(delay, from, to, kRepeats, false);
}

// A negative count would become a huge one in the cast, so it is cut to 0.
void Hint::OneWayHinttimes(float delay, Vec2 from, Vec2 to, int times) {
    slideHand(delay, from, to, times > 0 ? static_cast<unsigned>(times) : 0u, true);
}

void Hint::slideHand(float delay, Vec2 from, Vec2 to, unsigned times, bool hideAfter) {
    // The zero-time move back gives every round the same start; without it the second round would
    // move from `to` to `to`. With delay 1 and 3 times, the hand is hidden after 1 + 3 * 2 = 7 s.
    engine::FiniteTimeAction* slide = act::seq(act::moveTo(2, to), act::moveTo(0, from));
    engine::ActionInterval* run = placedMotion(delay, from, slide, times);
    if (hideAfter) run = act::seq(run, act::call([this] { HideHandHint(); }));
    hand_->runAction(run);
}

void Hint::pressHint(float delay, Vec2 point) {
    hand_->runAction(placedMotion(
        delay, point, act::seq(act::scaleTo(0.5f, 0.9f), act::scaleTo(0.5f, 1)), kRepeats));
}

void Hint::HideHandHint() {
    park(hand_, false);
}

void Hint::ShowRoundHint(float delay, Vec2 point) {
    circle_->runAction(placedMotion(
        delay, point, act::seq(act::scaleTo(0.3f, 0.5f), act::scaleTo(0.3f, kCircleScale)),
        kRepeats));
}

void Hint::HideRoundHint() {
    park(circle_, false);
}

void Hint::runArrow(engine::Sprite* sprite, float delay, Vec2 start, Vec2 end) {
    if (sprite == nullptr) return;
    sprite->runAction(
        placedMotion(delay, start, act::seq(act::moveTo(1, end), act::moveTo(1, start)), kRepeats));
}

void Hint::ArrowHint(float delay, Vec2 point) {
    MultiArrowHint(delay, point, 1);
}

void Hint::HideArrowHint() {
    HideMultiArrowHint(1);
}

// For point (200, 300) the arrow moves between y 310 and y 315.
void Hint::MultiArrowHint(float delay, Vec2 point, int index) {
    runArrow(arrow(index), delay, {point.x, point.y + kArrowLift},
             {point.x, point.y + kArrowLift + kArrowBob});
}

void Hint::MultiArrowHintLeft(float delay, Vec2 point, int index) {
    engine::Sprite* sprite = arrow(index);
    // Checked here as well because the rotation is set before runArrow() makes its own check.
    if (sprite == nullptr) return;
    sprite->setRotation(-90);
    runArrow(sprite, delay, {point.x - 10, point.y}, point);
}

void Hint::MultiArrowHintRight(float delay, Vec2 point, int index) {
    engine::Sprite* sprite = arrow(index);
    if (sprite == nullptr) return;
    sprite->setRotation(90);
    runArrow(sprite, delay, {point.x + 10, point.y}, point);
}

void Hint::HideMultiArrowHint(int index) {
    park(arrow(index), true);
}

void Hint::HideAllMultiArrowHint() {
    for (int i = 1; i <= kArrowCount; ++i) HideMultiArrowHint(i);
}
