// Actions: timed changes of a node.
//
// An action is started on a target node by Node::runAction. Each frame the
// action manager advances it by the frame's dt; an interval action maps its
// elapsed time to a progress t in [0, 1] and calls update(t). An action ends
// exactly on its target values: the final update is always update(1), and
// "To" actions assign their target values there rather than computing them.
//
// Timing rule shared with timers: an action of duration d is done in the
// frame in which its accumulated time reaches d (with a tolerance of
// kTimeEpsilon against rounding of 1/60 steps). Time left over in that frame
// carries into the next action of a sequence or the next round of a repeat.
#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;
class Scheduler;

constexpr float kTimeEpsilon = 1e-4f;

class Action : public Ref {
public:
    // A fresh, unstarted copy (parts of composites copied too) that can run
    // on another node at the same time.
    virtual Action* clone() const = 0;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Progress t in [0, 1] (interval actions) or 1 (instant actions).
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    // For composites, which step their parts: a part's callback may stop
    // the composite or run it again. Take run = starts_ before stepping a
    // part; afterwards, when this is true, the step must end at once.
    bool stoppedOrRestartedSince(unsigned run) const {
        return target_ == nullptr || starts_ != run;
    }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
    unsigned starts_ = 0;  // counts startWithTarget calls

private:
    // The scheduler's bookkeeping entry while the action runs on a node.
    friend class Scheduler;
    void* schedulerEntry_ = nullptr;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    FiniteTimeAction* clone() const override = 0;
    // Time of the last step that went past the end of this action; used by
    // sequences and repeats to carry time forward.
    float getOvershoot() const { return overshoot_; }

protected:
    float duration_ = 0.f;
    float overshoot_ = 0.f;
};

// An action with a duration; calls update(t) with t = elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    bool init(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(elapsed_); }
    ActionInterval* clone() const override = 0;

protected:
    // Marks the action finished with `leftover` seconds of the last step
    // unused, for the sequence or repeat around it.
    void finish(double leftover);
    // For composites driven through update(t) by an easing: steps forward to
    // the time t stands for. Curves that swing back are not replayed.
    void advanceTo(float t);

    // Accumulated in double so that long runs of 1/60 s steps end in the
    // frame where a timer of the same length fires.
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool init() { return true; }
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    ActionInstant* clone() const override = 0;

protected:
    bool done_ = false;
};

// Runs an inner action for ever (rounds carry time forward).
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* inner);
    bool init(FiniteTimeAction* inner);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

    FiniteTimeAction* getInner() const { return inner_; }

private:
    FiniteTimeAction* inner_ = nullptr;
};

}  // namespace engine
