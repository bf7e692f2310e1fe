#include "engine/Action.h"

#include <algorithm>

#include "engine/Actions.h"

namespace engine {

// --- Action --------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    ++starts_;
}

void Action::stop() {
    target_ = nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::update(float) {}

// --- ActionInterval ------------------------------------------------------------

bool ActionInterval::init(float duration) {
    duration_ = std::max(0.f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
    overshoot_ = 0.f;
}

bool ActionInterval::isDone() const {
    return done_;
}

void ActionInterval::finish(double leftover) {
    done_ = true;
    overshoot_ = static_cast<float>(std::max(0.0, leftover));
}

void ActionInterval::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    // Done once the time reaches the duration (within rounding of 1/60 s
    // steps); the last update is always exactly update(1).
    if (elapsed_ + kTimeEpsilon >= duration_) {
        finish(elapsed_ - duration_);
        update(1.f);
        return;
    }
    update(static_cast<float>(elapsed_ / duration_));
}

void ActionInterval::advanceTo(float t) {
    if (done_) return;
    if (t >= 1.f) {
        // A little past the end, so that every part reaches its end even
        // where its own time fell short by rounding.
        step(static_cast<float>(std::max(0.0, duration_ - elapsed_)) + 2 * kTimeEpsilon);
        return;
    }
    const double target = std::max(0.f, t) * static_cast<double>(duration_);
    if (target > elapsed_) step(static_cast<float>(target - elapsed_));
}

// --- ActionInstant -------------------------------------------------------------

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
    overshoot_ = 0.f;
}

void ActionInstant::step(float dt) {
    if (done_) return;
    // Takes no time: the whole step is left over for what comes next.
    done_ = true;
    overshoot_ = dt;
    update(1.f);
}

// --- RepeatForever -------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* inner) {
    return createAutoreleased<RepeatForever>(inner);
}

bool RepeatForever::init(FiniteTimeAction* inner) {
    if (inner == nullptr) return false;
    inner->retain();
    inner_ = inner;
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    const unsigned run = starts_;
    float remaining = dt;
    for (;;) {
        inner_->step(remaining);
        if (stoppedOrRestartedSince(run)) return;
        if (!inner_->isDone()) return;
        remaining = inner_->getOvershoot();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A round that takes no time would repeat without end within one
        // step; such rounds run once a step. A round within the timing
        // tolerance of zero ends even when given no time, so it counts as one.
        if (inner_->getDuration() <= kTimeEpsilon) return;
    }
}

void RepeatForever::stop() {
    if (target_ == nullptr) return;
    inner_->stop();
    Action::stop();
}

}  // namespace engine
