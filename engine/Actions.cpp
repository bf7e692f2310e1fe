/*
 * Builds the concrete actions a node can run: moves, scales, turns, fades, bar fills, frame
 * animations, instant changes, and the composites and easings around them. A create() stores the
 * settings, startWithTarget() reads what it needs from the node at that moment, and step() then
 * turns frame time into a progress that update() applies. Sequence, Spawn and Repeat replace
 * step() and drive their parts themselves, while an easing bends the progress and hands it to its
 * inner action's update(). Composites and easings retain their parts, and clones are built from
 * the settings, not from the state of a run.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

// Extrapolates when t lies outside 0 to 1, which is what lets an eased scale or turn overshoot. At
// t == 1 rounding may miss `to` slightly, so the callers assign the end value themselves there.
float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// The clamp matters for eased progress: from 0 to 255 at t 1.1 gives about 280, which becomes 255
// here, where a bare cast to a byte would wrap round to a dark value.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    const float v = lerp(static_cast<float>(from), static_cast<float>(to), t);
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Puts the node at `base` plus whatever others moved it by since the move
// began (the drift), so that concurrent moves add up.
void placeStacked(Node* target, Vec2 base, Vec2& last, Vec2& drift) {
    // `last` is where this action put the node, so a difference now is movement by someone else.
    // If last is x 50 and the node stands at 53, drift grows by 3 and a base of 60 places it at
    // 63.
    drift += target->getPosition() - last;
    last = base + drift;
    target->setPosition(last);
}

// Interval actions whose init() takes only the duration.
template <class T>
T* makeInterval(float duration) {
    // The result can be null, so the create() functions test it before they fill in their own
    // fields.
    return createAutoreleased<T>(duration);
}

}  // namespace

// ===========================================================================
// Motion, appearance and progress
//
// Each action assigns its target values exactly at t == 1, its final update.
// An eased progress may pass 1 before the end (back-out, elastic): the node
// then overshoots its target, and is exactly on it only once the action has
// ended (a task popup scaling up counts as open only then).
// ===========================================================================

MoveTo* MoveTo::create(float duration, Vec2 to) {
    auto* a = makeInterval<MoveTo>(duration);
    if (a) a->to_ = to;
    return a;
}

// Only the settings are passed on; start, delta and drift belong to a run and are taken afresh by
// startWithTarget.
MoveTo* MoveTo::clone() const {
    return create(duration_, to_);
}

// The path is measured here and not in create(), so a move inside a sequence begins where the
// previous part left the node. last_ must equal start_, or the first update would count the gap as
// drift.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = last_ = target->getPosition();
    drift_ = Vec2();
    delta_ = to_ - start_;
}

void MoveTo::update(float t) {
    if (target_ == nullptr) return;
    // The end is to_ plus the drift: a concurrent move that lifted the node by 10 leaves it 10
    // above to_. Without drift the node lands exactly on to_, free of the rounding in start_ +
    // delta_ * t.
    placeStacked(target_, t == 1.f ? to_ : start_ + delta_ * t, last_, drift_);
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* a = makeInterval<MoveBy>(duration);
    if (a) a->delta_ = delta;
    return a;
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

// The reverse of MoveTo: the offset is given and the end is derived at each start. An offset of 50
// started at x 100 ends at 150, and started again from there it ends at 200.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = last_ = target->getPosition();
    drift_ = Vec2();
    to_ = start_ + delta_;
}

JumpTo* JumpTo::create(float duration, Vec2 to, float height, int jumps) {
    auto* a = makeInterval<JumpTo>(duration);
    if (a) {
        a->to_ = to;
        a->height_ = height;
        a->jumps_ = jumps;
    }
    return a;
}

JumpTo* JumpTo::clone() const {
    return create(duration_, to_, height_, jumps_);
}

// Sets up the straight path under the hops just as MoveTo does; the lift is added in update and is
// no part of start_ or delta_.
void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = last_ = target->getPosition();
    drift_ = Vec2();
    delta_ = to_ - start_;
}

void JumpTo::update(float t) {
    if (target_ == nullptr) return;
    // The last hop has come down by now, so the node goes straight to to_ with no lift, and the
    // rounding of fmod cannot leave it slightly in the air.
    if (t == 1.f) {
        placeStacked(target_, to_, last_, drift_);
        return;
    }
    // Each hop is a parabola rising `height` above the straight path.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.f);
    // The factor 4 makes the peak equal height_, since hop * (1 - hop) is at most 0.25. With two
    // jumps, t 0.25 gives hop 0.5 and the full height, and t 0.5 gives hop 0, back on the path.
    const float lift = height_ * 4.f * hop * (1.f - hop);
    placeStacked(target_, start_ + delta_ * t + Vec2(0.f, lift), last_, drift_);
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    auto* a = makeInterval<JumpBy>(duration);
    if (a) {
        a->delta_ = delta;
        a->height_ = height;
        a->jumps_ = jumps;
    }
    return a;
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}

// delta_ stays as given and only the end is derived, so each new run jumps the same distance from
// wherever the node then stands.
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = last_ = target->getPosition();
    drift_ = Vec2();
    to_ = start_ + delta_;
}

ScaleTo* ScaleTo::create(float duration, float s) {
    return create(duration, s, s);
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = makeInterval<ScaleTo>(duration);
    if (a) {
        a->endX_ = sx;
        a->endY_ = sy;
    }
    return a;
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

// The axes are kept apart, so a node stretched to 2 by 1 still reaches a uniform end scale
// smoothly on both.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

// Sets the scale outright, with no drift as in the moves: of two scale actions running at once on
// a node, the one updated last in a frame decides what is seen.
void ScaleTo::update(float t) {
    if (target_ == nullptr) return;
    if (t == 1.f)
        target_->setScale(endX_, endY_);
    else
        target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float s) {
    return create(duration, s, s);
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* a = makeInterval<ScaleBy>(duration);
    if (a) {
        a->byX_ = sx;
        a->byY_ = sy;
    }
    return a;
}

// Passes the factors and not endX_ and endY_, which hold results for one particular node and
// start.
ScaleBy* ScaleBy::clone() const {
    return create(duration_, byX_, byY_);
}

// The base call has to come first because it reads the start scale that the ends are multiplied
// from. A factor of 2 takes a node from 0.5 to 1, and a second run takes it on to 2.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = makeInterval<RotateTo>(duration);
    if (a) a->to_ = degrees;
    return a;
}

RotateTo* RotateTo::clone() const {
    return create(duration_, to_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The shorter way round: at most half a turn either way.
    float diff = std::fmod(to_ - start_, 360.f);
    // fmod keeps the sign, so diff lies between -360 and 360 here and one correction is enough.
    // From 350 to 10 degrees, diff is -340 and becomes 20; from 10 to 350 it is 340 and becomes
    // -20. Exactly half a turn keeps its direction.
    if (diff > 180.f) diff -= 360.f;
    if (diff < -180.f) diff += 360.f;
    delta_ = diff;
}

void RotateTo::update(float t) {
    if (target_ == nullptr) return;
    // An absolute turn ends on to_ itself and not on start_ + delta_, so going from 350 to 10
    // leaves the node at 10 and not at 370. A relative turn has no to_ and ends at the sum.
    if (t == 1.f)
        target_->setRotation(relative_ ? start_ + delta_ : to_);
    else
        target_->setRotation(start_ + delta_ * t);
}

// relative_ tells update to work out the end from start_ and delta_, as to_ is not set for this
// kind of turn.
RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = makeInterval<RotateBy>(duration);
    if (a) {
        a->delta_ = degrees;
        a->relative_ = true;
    }
    return a;
}

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}

// Calls ActionInterval directly, because the start of RotateTo would replace delta_ with the
// shorter way round. A turn of 720 degrees thus stays two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    auto* a = makeInterval<OrbitCamera>(duration);
    if (a) {
        a->radius_ = radius;
        a->deltaRadius_ = deltaRadius;
        a->angleZ_ = angleZ;
        a->deltaAngleZ_ = deltaAngleZ;
        a->angleX_ = angleX;
        a->deltaAngleX_ = deltaAngleX;
    }
    return a;
}

OrbitCamera* OrbitCamera::clone() const {
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

// Starts from the end values and negates the deltas: an orbit from 0 by 90 degrees becomes one
// from 90 by -90. The result is a new, unstarted action.
OrbitCamera* OrbitCamera::reverse() const {
    return create(duration_, radius_ + deltaRadius_, -deltaRadius_, angleZ_ + deltaAngleZ_,
                  -deltaAngleZ_, angleX_ + deltaAngleX_, -deltaAngleX_);
}

void OrbitCamera::update(float t) {
    if (target_ == nullptr) return;
    // Seen from a camera circling about the vertical axis, the node's width
    // shrinks with the cosine of the angle (and mirrors past a quarter turn).
    const float angle = t == 1.f ? angleZ_ + deltaAngleZ_ : angleZ_ + deltaAngleZ_ * t;
    // The factor is 1 at 0 degrees, 0.5 at 60, 0 at 90 (edge on) and -1 at 180. The action does
    // not restore it afterwards, so an orbit ending at 90 degrees leaves the node without width.
    target_->setOrbitSquash(cosDegrees(angle));
}

// ===========================================================================
// Appearance
// ===========================================================================

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* a = makeInterval<FadeTo>(duration);
    if (a) a->to_ = opacity;
    return a;
}

FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

// The fade starts from the node's present opacity, so one that interrupts another goes on without
// a jump.
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ == nullptr) return;
    target_->setOpacity(t == 1.f ? to_ : lerpByte(from_, to_, t));
}

// Sets only the end of the fade, not its start: a node that is already opaque must be given a low
// opacity first for the fade to be seen.
FadeIn* FadeIn::create(float duration) {
    auto* a = makeInterval<FadeIn>(duration);
    if (a) a->to_ = 255;
    return a;
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    auto* a = makeInterval<FadeOut>(duration);
    if (a) a->to_ = 0;
    return a;
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto* a = makeInterval<TintTo>(duration);
    if (a) a->to_ = Color3B{r, g, b};
    return a;
}

TintTo* TintTo::clone() const {
    return create(duration_, to_.r, to_.g, to_.b);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

// The three channels are blended separately, and lerpByte holds each within a byte when an easing
// overshoots.
void TintTo::update(float t) {
    if (target_ == nullptr) return;
    if (t == 1.f) {
        target_->setColor(to_);
        return;
    }
    target_->setColor(Color3B{lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t),
                              lerpByte(from_.b, to_.b, t)});
}

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* a = makeInterval<ProgressTo>(duration);
    if (a) a->to_ = percent;
    return a;
}

ProgressTo* ProgressTo::clone() const {
    return create(duration_, to_);
}

// fromGiven_ protects a start value set by ProgressFromTo. On a target that is no ProgressTimer
// nothing is read and update changes nothing, yet the action still takes its full time.
void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!fromGiven_)
        if (auto* bar = dynamic_cast<ProgressTimer*>(target)) from_ = bar->getPercentage();
}

void ProgressTo::update(float t) {
    auto* bar = dynamic_cast<ProgressTimer*>(target_);
    if (bar == nullptr) return;
    bar->setPercentage(t == 1.f ? to_ : lerp(from_, to_, t));
}

// With fromGiven_ set, each round of a repeat begins at fromPercent again. A plain ProgressTo
// would find the bar already full on its second round and show no change.
ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* a = makeInterval<ProgressFromTo>(duration);
    if (a) {
        a->from_ = fromPercent;
        a->to_ = toPercent;
        a->fromGiven_ = true;
    }
    return a;
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(duration_, from_, to_);
}

// --- frame animation -------------------------------------------------------------

Animation* Animation::create(std::vector<std::string> frames, float delayPerFrame, unsigned loops) {
    return createAutoreleased<Animation>(std::move(frames), delayPerFrame, loops);
}

// At least one loop is kept even when 0 is asked for, because Animate counts frames over all loops
// and needs that total to be positive.
bool Animation::init(std::vector<std::string> frames, float delayPerFrame, unsigned loops) {
    frames_ = std::move(frames);
    delay_ = std::max(0.f, delayPerFrame);
    loops_ = std::max(1u, loops);
    return true;
}

// The loops are part of the duration, so one run of the action plays them all: a loop of 0.4 s
// played 3 times makes an action of 1.2 s.
Animate* Animate::create(Animation* animation) {
    if (animation == nullptr) return nullptr;
    const double duration =
        static_cast<double>(animation->getLoopDuration()) * animation->getLoops();
    auto* a = makeInterval<Animate>(static_cast<float>(duration));
    if (a) {
        // The action keeps its own reference, given back in the destructor, because the
        // autoreleased animation would otherwise be freed while the action still reads its frames.
        animation->retain();
        a->animation_ = animation;
    }
    return a;
}

Animate::~Animate() {
    if (animation_) animation_->release();
}

// The clone shares the Animation, which is only read while playing; what a run changes is shown_,
// and each action has its own.
Animate* Animate::clone() const {
    return create(animation_);
}

// No frame has the index -1, so the first update sets a texture even when it works out index 0.
void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    // An empty list has to leave here: the total would be 0, making the clamp's upper bound -1 and
    // the modulo below a division by zero.
    if (sprite == nullptr || frames.empty()) return;
    // Frames counted over all loops; the end shows the last frame and stays.
    const long long total = static_cast<long long>(frames.size()) * animation_->getLoops();
    // With 4 frames and 2 loops the total is 8: t 0.6 gives floor(4.8) = 4, which is frame 0 of
    // the second loop, and t 1 gives 7, the last frame. The clamp also catches a progress below 0
    // from an easing.
    const long long index =
        t >= 1.f ? total - 1
                 : std::clamp(static_cast<long long>(std::floor(static_cast<double>(t) * total)),
                              0LL, total - 1);
    // Several updates usually fall within one frame of the animation; the texture is set only when
    // the index changes.
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(
        frames[static_cast<std::size_t>(index % static_cast<long long>(frames.size()))]);
}

// ===========================================================================
// Instant actions
// ===========================================================================

Show* Show::create() {
    return createAutoreleased<Show>();
}
Show* Show::clone() const {
    return create();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}
Hide* Hide::clone() const {
    return create();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Place* Place::create(Vec2 p) {
    auto* a = createAutoreleased<Place>();
    if (a) a->p_ = p;
    return a;
}
Place* Place::clone() const {
    return create(p_);
}
// Sets the position without regard to moves in progress. A MoveTo running at the same time takes
// the jump for drift, so it carries on from the new place and ends that much away from its own
// target.
void Place::update(float) {
    if (target_) target_->setPosition(p_);
}

FlipX* FlipX::create(bool flipped) {
    auto* a = createAutoreleased<FlipX>();
    if (a) a->flipped_ = flipped;
    return a;
}
FlipX* FlipX::clone() const {
    return create(flipped_);
}
// A target that is not a Sprite is left alone, and the action still counts as done.
void FlipX::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedX(flipped_);
}

FlipY* FlipY::create(bool flipped) {
    auto* a = createAutoreleased<FlipY>();
    if (a) a->flipped_ = flipped;
    return a;
}
FlipY* FlipY::clone() const {
    return create(flipped_);
}
void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedY(flipped_);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = createAutoreleased<CallFunc>();
    if (a) a->fn_ = std::move(fn);
    return a;
}
// Copies the function with what it captured: values are separate from then on, while captured
// references and pointers lead both clones to the same objects.
CallFunc* CallFunc::clone() const {
    return create(fn_);
}
// The function may stop or restart the very action that contains this one, which is why the
// composites check stoppedOrRestartedSince after stepping a part.
void CallFunc::update(float) {
    if (fn_) fn_();
}

// ===========================================================================
// Composition
// ===========================================================================

DelayTime* DelayTime::create(float duration) {
    return makeInterval<DelayTime>(duration);
}
DelayTime* DelayTime::clone() const {
    return create(duration_);
}
// Nothing to apply: the waiting is done by ActionInterval::step, which counts the time and reports
// what is left over.
void DelayTime::update(float) {}

namespace {

// Retains the non-null actions of a composite.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions) {
    // The parts arrive autoreleased, so without the retain they would be gone before a later frame
    // steps them. Their order is kept, and dropping nulls here lets the step loops go without a
    // check.
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (a == nullptr) continue;
        a->retain();
        kept.push_back(a);
    }
    return kept;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}

// The copies are autoreleased and not retained here; the create() they are passed to at once takes
// the references.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* a : actions) copies.push_back(a->clone());
    return copies;
}

}  // namespace

// Made with duration 0 and given the true one when the kept parts are known: a 0.3 s wait, a null
// and a 0.5 s move give 0.8 s. With no parts left it finishes on its first step.
Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    auto* s = makeInterval<Sequence>(0.f);
    if (s == nullptr) return nullptr;
    s->actions_ = retainAll(actions);
    float total = 0.f;
    for (const FiniteTimeAction* a : s->actions_) total += a->getDuration();
    s->duration_ = total;
    return s;
}

Sequence::~Sequence() {
    releaseAll(actions_);
}

Sequence* Sequence::clone() const {
    return create(cloneAll(actions_));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Each part starts when its turn comes, so a "By" part measures from
    // where the previous part left the node.
    current_ = 0;
    currentStarted_ = false;
}

// Runs as many parts as the step has time for. With parts of 0.3 and 0.5 s, a first step of 0.4 s
// ends the first part with 0.1 s over and gives that to the second. An instant part returns the
// whole time, so a row of calls runs within one step.
void Sequence::step(float dt) {
    if (done_) return;
    const unsigned run = starts_;
    elapsed_ += dt;
    float remaining = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_];
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        part->step(remaining);
        // Must come before current_ is touched: if a callback has restarted the sequence, current_
        // is 0 again, and advancing it would skip the first part of the new run.
        if (stoppedOrRestartedSince(run)) return;
        if (!part->isDone()) return;
        remaining = part->getOvershoot();
        part->stop();
        ++current_;
        currentStarted_ = false;
    }
    // The end comes when the last part is done, not when elapsed_ reaches duration_, so the
    // leftover is the one that part reported.
    finish(remaining);
}

bool Sequence::isDone() const {
    return done_;
}

// Only a part that has been started is stopped; earlier ones were stopped as they ended. The null
// check makes a second stop harmless.
void Sequence::stop() {
    if (target_ == nullptr) return;
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    Action::stop();
}

// Reached through an easing, as step here does not call update. With a duration of 2 s and 0.2 s
// elapsed, t 0.25 stands for 0.5 s, so the parts are stepped by 0.3 s.
void Sequence::update(float t) {
    advanceTo(t);
}

// The parts run side by side, so the longest one sets the duration: 0.3 and 0.5 s give 0.5 s.
Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) {
    auto* s = makeInterval<Spawn>(0.f);
    if (s == nullptr) return nullptr;
    s->actions_ = retainAll(actions);
    float longest = 0.f;
    for (const FiniteTimeAction* a : s->actions_) longest = std::max(longest, a->getDuration());
    s->duration_ = longest;
    return s;
}

Spawn::~Spawn() {
    releaseAll(actions_);
}

Spawn* Spawn::clone() const {
    return create(cloneAll(actions_));
}

// All parts start before any is stepped, so they measure from the same state of the node.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::step(float dt) {
    if (done_) return;
    const unsigned run = starts_;
    elapsed_ += dt;
    bool allDone = true;
    for (FiniteTimeAction* a : actions_) {
        if (!a->isDone()) {
            a->step(dt);
            // After a restart from inside a part, the remaining parts belong to the new run and
            // must not receive the old run's dt.
            if (stoppedOrRestartedSince(run)) return;
        }
        allDone = allDone && a->isDone();
    }
    // A time just short of the duration, within the tolerance, gives a negative leftover, which
    // finish() raises to 0. An empty list also arrives here, on the first step.
    if (allDone) finish(elapsed_ - duration_);
}

bool Spawn::isDone() const {
    return done_;
}

void Spawn::stop() {
    if (target_ == nullptr) return;
    // A part without a target has already been stopped, for instance by its own callback, and is
    // passed over.
    for (FiniteTimeAction* a : actions_)
        if (a->getTarget()) a->stop();
    Action::stop();
}

void Spawn::update(float t) {
    advanceTo(t);
}

// A count of 0 is allowed: the duration is 0, the inner action is not started, and the first step
// finishes the repeat.
Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
    if (inner == nullptr) return nullptr;
    const double duration = static_cast<double>(inner->getDuration()) * times;
    auto* r = makeInterval<Repeat>(static_cast<float>(duration));
    if (r == nullptr) return nullptr;
    inner->retain();
    r->inner_ = inner;
    r->times_ = times;
    return r;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

// The inner action holds the state of its run, such as target and elapsed time, so two repeats
// cannot share it.
Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::step(float dt) {
    if (done_) return;
    const unsigned run = starts_;
    elapsed_ += dt;
    float remaining = dt;
    // Rounds ending within this step hand their leftover time to the next.
    while (completed_ < times_) {
        // With an inner action of 0.1 s and three rounds, a step of 0.25 s completes two rounds
        // and puts the last 0.05 s into the third.
        inner_->step(remaining);
        if (stoppedOrRestartedSince(run)) return;
        if (!inner_->isDone()) return;
        remaining = inner_->getOvershoot();
        inner_->stop();
        ++completed_;
        // After the last round the inner action stays stopped, which is what stop() relies on when
        // it compares completed_ with times_.
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    finish(remaining);
}

bool Repeat::isDone() const {
    return done_;
}

void Repeat::stop() {
    if (target_ == nullptr) return;
    if (completed_ < times_) inner_->stop();
    Action::stop();
}

void Repeat::update(float t) {
    advanceTo(t);
}

// ===========================================================================
// Easing
// ===========================================================================

bool ActionEase::initWithAction(ActionInterval* inner) {
    // Refusing a null inner action here lets the other methods use inner_ unchecked. The easing
    // takes over the inner duration, since it changes the pace within that time and not its
    // length.
    if (inner == nullptr || !ActionInterval::init(inner->getDuration())) return false;
    inner->retain();
    inner_ = inner;
    return true;
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

// The inner action is started so that it reads its start values, but it is not stepped: the easing
// keeps the time and calls the inner update directly.
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (target_ == nullptr) return;
    inner_->stop();
    Action::stop();
}

// Every curve maps 1 to exactly 1, so the inner action still ends exactly.
void ActionEase::update(float t) {
    inner_->update(ease(t));
}

// Writes create, clone and ease for the curves that need no setting beyond t. The clone gets its
// own copy of the inner action, as one action can serve only one target at a time.
#define OMBRISK_SIMPLE_EASE(Class, curve)         \
    Class* Class::create(ActionInterval* inner) { \
        return createAutoreleased<Class>(inner);  \
    }                                             \
    Class* Class::clone() const {                 \
        return create(inner_->clone());           \
    }                                             \
    float Class::ease(float t) const {            \
        return curve(t);                          \
    }

OMBRISK_SIMPLE_EASE(EaseBackIn, easing::backIn)
OMBRISK_SIMPLE_EASE(EaseBackOut, easing::backOut)
OMBRISK_SIMPLE_EASE(EaseBackInOut, easing::backInOut)
OMBRISK_SIMPLE_EASE(EaseBounceIn, easing::bounceIn)
OMBRISK_SIMPLE_EASE(EaseBounceOut, easing::bounceOut)
#undef OMBRISK_SIMPLE_EASE

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    auto* e = createAutoreleased<EaseElasticOut>(inner);
    if (e) e->period_ = period;
    return e;
}
EaseElasticOut* EaseElasticOut::clone() const {
    return create(inner_->clone(), period_);
}
// A period of 0 or less is accepted, because the curve itself falls back to 0.3.
float EaseElasticOut::ease(float t) const {
    return easing::elasticOut(t, period_);
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    auto* e = createAutoreleased<EaseIn>(inner);
    if (e) e->rate_ = rate;
    return e;
}
EaseIn* EaseIn::clone() const {
    return create(inner_->clone(), rate_);
}
// A rate above 1 starts slowly: rate 2 gives 0.25 at t 0.5. The ends are answered before pow,
// which for a rate of 0 would give 1 at the start as well.
float EaseIn::ease(float t) const {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return std::pow(t, rate_);
}

namespace easing {

namespace {
constexpr float kBackOvershoot = 1.70158f;
constexpr float kPi = 3.14159265358979f;

// Every curve pins its ends, so eased actions start and end exactly.
template <class F>
float pinned(float t, F&& curve) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return curve(t);
}
}  // namespace

// Dips below 0 first, to about -0.1 near t 0.42, so a move draws back before it sets off. A
// composite inside the easing simply waits during the dip.
float backIn(float t) {
    return pinned(t, [](float x) {
        const float s = kBackOvershoot;
        return x * x * ((s + 1.f) * x - s);
    });
}

// Passes 1 at about t 0.37, peaks near 1.1 at t 0.58 and comes back. A sequence inside this easing
// therefore finishes as soon as 1 is reached, well before the easing itself ends.
float backOut(float t) {
    return pinned(t, [](float x) {
        const float s = kBackOvershoot;
        x -= 1.f;
        return x * x * ((s + 1.f) * x + s) + 1.f;
    });
}

float backInOut(float t) {
    return pinned(t, [](float x) {
        // Each half is scaled down by 0.5, so the larger constant keeps the swing near a tenth:
        // about -0.1 at t 0.25 and 1.1 at t 0.75. The halves meet at 0.5.
        const float s = kBackOvershoot * 1.525f;
        x *= 2.f;
        if (x < 1.f) return 0.5f * (x * x * ((s + 1.f) * x - s));
        x -= 2.f;
        return 0.5f * (x * x * ((s + 1.f) * x + s) + 2.f);
    });
}

float bounceOut(float t) {
    return pinned(t, [](float x) {
        // Four parabolic arcs, each lower than the last.
        constexpr float k = 7.5625f;
        if (x < 1.f / 2.75f) return k * x * x;
        if (x < 2.f / 2.75f) {
            // Centres x on the arc's lowest point, where the value is 0.75. At both edges x is 0.5
            // / 2.75 away, which adds 0.25, so the arc joins its neighbours at 1. The next two
            // arcs work alike, with lows of 0.9375 and 0.984375.
            x -= 1.5f / 2.75f;
            return k * x * x + 0.75f;
        }
        if (x < 2.5f / 2.75f) {
            x -= 2.25f / 2.75f;
            return k * x * x + 0.9375f;
        }
        x -= 2.625f / 2.75f;
        return k * x * x + 0.984375f;
    });
}

float bounceIn(float t) {
    // bounceOut run backwards and upside down: the small bounces come first, and t 0.25 gives 1 -
    // bounceOut(0.75), about 0.03.
    return pinned(t, [](float x) { return 1.f - bounceOut(1.f - x); });
}

float elasticOut(float t, float period) {
    return pinned(t, [period](float x) {
        // The period is a divisor below, so 0 or less is replaced.
        const float p = period > 0.f ? period : 0.3f;
        // Shifting the wave by a quarter period makes the curve start at 0. With period 0.3 it
        // first crosses 1 at t 0.075 and reaches about 1.35 at t 0.15, after which the power of
        // two damps the swings.
        const float s = p / 4.f;
        return std::pow(2.f, -10.f * x) * std::sin((x - s) * 2.f * kPi / p) + 1.f;
    });
}

}  // namespace easing

}  // namespace engine
