// Scheduler: per-frame updates, timers and the actions of every node, plus
// the queue of functions posted to the engine thread from other threads.
//
// One frame of the scheduler, in this order:
//   1. functions posted with runOnEngineThread (FIFO, those posted before the
//      drain started; a function posted while draining waits a frame);
//   2. per-frame update(dt) of every node that scheduled it;
//   3. actions advance by dt;
//   4. timers advance by dt and fire.
// Actions and timers started while the scheduler runs (from a posted
// function, an update, an action step or a timer) first advance in the next
// frame; ones started before it runs (from input handlers) advance in this
// frame. Thus an action
// and a timer of the same length started together end in the same frame.
// Only running nodes take part; nodes that are not running keep their
// actions and timers paused until they enter.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Action;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    void tick(float dt);

    // Thread-safe: fn runs on the engine thread at the start of a later frame.
    void runOnEngineThread(std::function<void()> fn);

    // Used by Node.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFor(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    Action* actionByTag(int tag, const Node* target) const;
    std::size_t actionCount(const Node* target) const;

    void addTimer(Node* owner, const TimerKey& key, std::function<void(float)> fn, float delay,
                  float interval, bool repeat);
    void removeTimer(const TimerKey& key);
    bool hasTimer(const TimerKey& key) const;
    void removeAllTimersFor(const Node* owner);

    void addUpdate(Node* node);
    void removeUpdate(const Node* node);

    // Drops every update, action and timer (used when the engine is reset).
    // Functions posted with runOnEngineThread are kept and run in the next
    // frame: they were handed over from other threads and are never lost.
    void clear();

    std::size_t totalActions() const;
    std::size_t totalTimers() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
