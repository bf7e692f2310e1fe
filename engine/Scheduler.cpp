#include "engine/Scheduler.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Action.h"

namespace engine {

namespace {

struct ActionEntry {
    Action* action;  // retained while scheduled
    Node* target;    // not retained: a node's destructor removes its entries
    bool removed = false;
};

struct TimerEntry {
    TimerKey key;
    Node* owner;
    std::function<void(float)> fn;
    float delay;
    float interval;
    bool repeat;
    double elapsed = 0;
    bool removed = false;
};

struct UpdateEntry {
    Node* node;
    bool removed = false;
};

// Entries in the order they were added, plus a per-node index. Removal only
// marks an entry and unlinks it from the index; marked entries are freed by
// compact() at the end of a tick, so removing anything from inside a
// callback is safe and removing many entries costs no list rewrites.
template <class Entry>
struct EntryList {
    std::vector<Entry*> order;
    std::unordered_map<const void*, std::vector<Entry*>> byNode;
    bool dirty = false;

    void add(const void* node, Entry* e) {
        order.push_back(e);
        byNode[node].push_back(e);
    }

    const std::vector<Entry*>* find(const void* node) const {
        auto it = byNode.find(node);
        return it == byNode.end() ? nullptr : &it->second;
    }

    // Unlinks e from its node's index and marks it.
    void unlink(const void* node, Entry* e) {
        e->removed = true;
        dirty = true;
        auto it = byNode.find(node);
        if (it == byNode.end()) return;
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), e), list.end());
        if (list.empty()) byNode.erase(it);
    }

    void compact() {
        if (!dirty) return;
        dirty = false;
        auto keep = std::remove_if(order.begin(), order.end(), [](Entry* e) {
            if (!e->removed) return false;
            delete e;
            return true;
        });
        order.erase(keep, order.end());
    }
};

}  // namespace

struct Scheduler::Impl {
    EntryList<ActionEntry> actions;
    EntryList<TimerEntry> timers;
    EntryList<UpdateEntry> updates;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;

    bool ticking = false;

    void dropAction(ActionEntry* e) {
        actions.unlink(e->target, e);
        Action* action = e->action;
        action->schedulerEntry_ = nullptr;
        // stop() detaches the action from its target, so a sequence whose
        // callback stopped it does not go on to its later steps.
        action->stop();
        action->release();
    }

    void dropTimer(TimerEntry* e) { timers.unlink(e->owner, e); }

    void runPosted() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard<std::mutex> lock(postedMutex);
            batch.swap(posted);
        }
        for (auto& fn : batch) fn();
    }

    void runUpdates(std::size_t count, float dt) {
        for (std::size_t i = 0; i < count; ++i) {
            UpdateEntry* e = updates.order[i];
            if (e->removed || !e->node->isRunning()) continue;
            RefPtr<Node> keep(e->node);
            e->node->update(dt);
        }
    }

    void runActions(std::size_t count, float dt) {
        for (std::size_t i = 0; i < count; ++i) {
            ActionEntry* e = actions.order[i];
            if (e->removed || !e->target->isRunning()) continue;
            RefPtr<Action> keepAction(e->action);
            RefPtr<Node> keepTarget(e->target);
            e->action->step(dt);
            if (!e->removed && e->action->isDone()) dropAction(e);
        }
    }

    void runTimers(std::size_t count, float dt) {
        for (std::size_t i = 0; i < count; ++i) {
            TimerEntry* e = timers.order[i];
            if (e->removed || !e->owner->isRunning()) continue;
            RefPtr<Node> keep(e->owner);
            e->elapsed += dt;
            if (e->repeat)
                fireRepeating(e, dt);
            else
                fireOnce(e);
        }
    }

    void fireOnce(TimerEntry* e) {
        if (e->elapsed + kTimeEpsilon < e->delay) return;
        // Unlink first: the callback may schedule the same method again,
        // which must then add a fresh timer.
        dropTimer(e);
        e->fn(static_cast<float>(e->elapsed));
    }

    void fireRepeating(TimerEntry* e, float dt) {
        // An interval the frame rule cannot tell from zero fires once a
        // frame; counted out, it would fire for ever within the frame.
        if (e->interval <= kTimeEpsilon) {
            e->elapsed = 0;
            e->fn(dt);
            return;
        }
        // A long frame may cover several intervals; each one fires while the
        // node stays in the running scene.
        while (!e->removed && e->owner->isRunning() && e->elapsed + kTimeEpsilon >= e->interval) {
            e->elapsed -= e->interval;
            if (e->elapsed < 0) e->elapsed = 0;
            e->fn(e->interval);
        }
    }

    TimerEntry* findTimer(const TimerKey& key) const {
        const auto* list = timers.find(key.owner);
        if (!list) return nullptr;
        for (TimerEntry* e : *list)
            if (e->key == key) return e;
        return nullptr;
    }

    void compact() {
        actions.compact();
        timers.compact();
        updates.compact();
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::tick(float dt) {
    Impl& s = *impl_;
    // Work added while this tick runs (from any of its steps) waits for the
    // next tick: only entries present now take part.
    const std::size_t updates = s.updates.order.size();
    const std::size_t actions = s.actions.order.size();
    const std::size_t timers = s.timers.order.size();
    s.ticking = true;
    s.runPosted();
    s.runUpdates(updates, dt);
    s.runActions(actions, dt);
    s.runTimers(timers, dt);
    s.ticking = false;
    s.compact();
}

void Scheduler::runOnEngineThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(impl_->postedMutex);
    impl_->posted.push_back(std::move(fn));
}

// --- actions ---------------------------------------------------------------

void Scheduler::addAction(Action* action, Node* target) {
    if (action == nullptr || target == nullptr) return;
    action->retain();  // the new entry's reference, taken before any old one goes
    // Running an action that is already running restarts it on the new target.
    if (action->schedulerEntry_) removeAction(action);
    auto* e = new ActionEntry{action, target};
    action->schedulerEntry_ = e;
    impl_->actions.add(target, e);
    action->startWithTarget(target);
}

void Scheduler::removeAction(Action* action) {
    if (action == nullptr || action->schedulerEntry_ == nullptr) return;
    impl_->dropAction(static_cast<ActionEntry*>(action->schedulerEntry_));
}

void Scheduler::removeAllActionsFor(const Node* target) {
    const auto* list = impl_->actions.find(target);
    if (!list) return;
    // dropAction edits the index; work on a copy.
    std::vector<ActionEntry*> entries = *list;
    for (ActionEntry* e : entries) impl_->dropAction(e);
}

void Scheduler::removeActionByTag(int tag, const Node* target) {
    if (Action* action = actionByTag(tag, target)) removeAction(action);
}

Action* Scheduler::actionByTag(int tag, const Node* target) const {
    if (const auto* list = impl_->actions.find(target))
        for (ActionEntry* e : *list)
            if (e->action->getTag() == tag) return e->action;
    return nullptr;
}

std::size_t Scheduler::actionCount(const Node* target) const {
    const auto* list = impl_->actions.find(target);
    return list ? list->size() : 0;
}

// --- timers ----------------------------------------------------------------

void Scheduler::addTimer(Node* owner, const TimerKey& key, std::function<void(float)> fn,
                         float delay, float interval, bool repeat) {
    if (owner == nullptr || !fn) return;
    if (TimerEntry* existing = impl_->findTimer(key)) {
        // A waiting one-shot keeps its wait; a repeating timer only takes
        // the new interval.
        if (existing->repeat && repeat) existing->interval = interval;
        return;
    }
    auto* e = new TimerEntry{key, owner, std::move(fn), delay, interval, repeat};
    impl_->timers.add(owner, e);
}

void Scheduler::removeTimer(const TimerKey& key) {
    if (TimerEntry* e = impl_->findTimer(key)) {
        impl_->dropTimer(e);
    }
}

bool Scheduler::hasTimer(const TimerKey& key) const {
    return impl_->findTimer(key) != nullptr;
}

void Scheduler::removeAllTimersFor(const Node* owner) {
    const auto* list = impl_->timers.find(owner);
    if (!list) return;
    std::vector<TimerEntry*> entries = *list;
    for (TimerEntry* e : entries) impl_->dropTimer(e);
}

// --- updates ---------------------------------------------------------------

void Scheduler::addUpdate(Node* node) {
    if (node == nullptr || impl_->updates.find(node)) return;
    impl_->updates.add(node, new UpdateEntry{node});
}

void Scheduler::removeUpdate(const Node* node) {
    const auto* list = impl_->updates.find(node);
    if (!list) return;
    UpdateEntry* e = list->front();
    impl_->updates.unlink(node, e);
}

// --- whole scheduler -----------------------------------------------------------

void Scheduler::clear() {
    Impl& s = *impl_;
    for (ActionEntry* e : s.actions.order)
        if (!e->removed) s.dropAction(e);
    for (TimerEntry* e : s.timers.order)
        if (!e->removed) s.dropTimer(e);
    for (UpdateEntry* e : s.updates.order)
        if (!e->removed) s.updates.unlink(e->node, e);
    // Posted functions stay queued: other threads posted them for the engine
    // thread, which goes on after a reset, and know nothing of it.
    if (!s.ticking) s.compact();
}

std::size_t Scheduler::totalActions() const {
    std::size_t n = 0;
    for (const auto& entry : impl_->actions.byNode) n += entry.second.size();
    return n;
}

std::size_t Scheduler::totalTimers() const {
    std::size_t n = 0;
    for (const auto& entry : impl_->timers.byNode) n += entry.second.size();
    return n;
}

}  // namespace engine
