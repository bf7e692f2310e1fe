#include "engine/EventDispatcher.h"

#include <algorithm>
#include <cstddef>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "engine/Transition.h"

namespace engine {

TouchListener* TouchListener::create() {
    return createAutoreleased<TouchListener>();
}
KeyListener* KeyListener::create() {
    return createAutoreleased<KeyListener>();
}

namespace {

// A listener's place in the drawing order of the scenes shown: which of
// them holds its owner, and the owner's line of ancestors from that scene
// down to it ([begin, end) of a list of such lines).
struct Place {
    std::size_t scene;
    std::size_t begin, end;
    EventListener* listener;
};

// Whether a's owner is drawn before b's. A scene's tree is drawn as: the
// children of negative z-order, the node itself, then its other children,
// each child with its own tree, children in drawing order.
bool drawnBefore(const std::vector<const Node*>& lines, const Place& a, const Place& b) {
    if (a.scene != b.scene) return a.scene < b.scene;
    const std::size_t aSize = a.end - a.begin, bSize = b.end - b.begin;
    const std::size_t common = std::min(aSize, bSize);
    std::size_t k = 1;  // both lines start at their scene
    while (k < common && lines[a.begin + k] == lines[b.begin + k]) ++k;
    if (k < common) return Node::drawsBefore(lines[a.begin + k], lines[b.begin + k]);
    if (aSize == bSize) return false;  // the same owner
    // One holds the other: the child it holds it under says which is first.
    if (aSize < bSize) return lines[b.begin + k]->getLocalZOrder() >= 0;
    return lines[a.begin + k]->getLocalZOrder() < 0;
}

bool isTouchListener(const EventListener* l) {
    return dynamic_cast<const TouchListener*>(l);
}

}  // namespace

void EventDispatcher::addListener(EventListener* listener, Node* owner) {
    if (listener == nullptr || owner == nullptr || listener->isRegistered()) return;
    listener->retain();
    listener->owner_ = owner;
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->owner_ = nullptr;
    listener->release();
}

void EventDispatcher::removeListenersFor(const Node* owner) {
    if (owner == nullptr) return;
    std::vector<EventListener*> dropped;
    auto keep = std::stable_partition(listeners_.begin(), listeners_.end(),
                                      [owner](EventListener* l) { return l->owner_ != owner; });
    dropped.assign(keep, listeners_.end());
    listeners_.erase(keep, listeners_.end());
    for (EventListener* l : dropped) {
        l->owner_ = nullptr;
        l->release();
    }
}

void EventDispatcher::removeAllListeners() {
    std::vector<EventListener*> dropped;
    dropped.swap(listeners_);
    for (EventListener* l : dropped) {
        l->owner_ = nullptr;
        l->release();
    }
}

void EventDispatcher::setEnabled(bool enabled) {
    enabled_ = enabled;
    Trace::instance().emit("input", {{"enabled", enabled}});
}

// Listeners of one kind, front-most owner first (the reverse of drawing
// order through the running scene); listeners of the same owner keep their
// registration order. Owners outside the running scene are left out.
std::vector<EventListener*> EventDispatcher::orderedFor(bool touch) const {
    std::vector<EventListener*> ordered;
    // The scenes drawn, in drawing order: a fade draws its old scene first.
    const Scene* scenes[2] = {nullptr, nullptr};
    if (Scene* running = Director::instance().getRunningScene()) {
        if (auto* fade = dynamic_cast<TransitionFade*>(running)) {
            scenes[0] = fade->getOutScene();
            scenes[1] = fade->getInScene();
        } else {
            scenes[0] = running;
        }
    }
    // Each listener whose owner is in a scene drawn, once for each time that
    // scene is drawn.
    std::vector<const Node*> lines;
    std::vector<Place> places;
    for (EventListener* l : listeners_) {
        if (isTouchListener(l) != touch) continue;
        const std::size_t begin = lines.size();
        for (const Node* n = l->owner_; n != nullptr; n = n->getParent()) lines.push_back(n);
        std::reverse(lines.begin() + static_cast<std::ptrdiff_t>(begin), lines.end());
        bool shown = false;
        for (std::size_t i = 0; i < 2; ++i) {
            if (scenes[i] == nullptr || lines[begin] != scenes[i]) continue;
            places.push_back({i, begin, lines.size(), l});
            shown = true;
        }
        if (!shown) lines.resize(begin);
    }
    // Front-most first; an owner's listeners keep their registration order,
    // as listeners_ does.
    std::stable_sort(places.begin(), places.end(),
                     [&lines](const Place& a, const Place& b) { return drawnBefore(lines, b, a); });
    ordered.reserve(places.size());
    for (const Place& place : places) ordered.push_back(place.listener);
    return ordered;
}

// Delivers an event to a snapshot of listeners. Listeners and owners are
// retained for the whole delivery, so a handler may remove its own node or
// other listeners; a listener removed meanwhile is skipped, and one added
// meanwhile (a new one, or one taken off and registered again) hears only
// later events.
template <class Deliver>
void EventDispatcher::deliver(const std::vector<EventListener*>& snapshot, Deliver&& fn) {
    const unsigned long long firstAddedDuring = nextOrder_;
    std::vector<RefPtr<EventListener>> listeners(snapshot.begin(), snapshot.end());
    std::vector<RefPtr<Node>> owners;
    owners.reserve(snapshot.size());
    for (EventListener* l : snapshot) owners.emplace_back(l->getOwner());
    for (const RefPtr<EventListener>& l : listeners) {
        if (!l->isRegistered() || l->order_ >= firstAddedDuring || !l->getOwner()->isRunning())
            continue;
        fn(l.get());
    }
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (!enabled_ || blocked_ || touches.empty()) return;
    Event event(Event::Type::Touch);
    deliver(orderedFor(true), [&](EventListener* l) {
        auto* t = static_cast<TouchListener*>(l);
        const TouchListener::Handler* handler = nullptr;
        switch (phase) {
            case TouchPhase::Began:
                handler = &t->onTouchesBegan;
                break;
            case TouchPhase::Moved:
                handler = &t->onTouchesMoved;
                break;
            case TouchPhase::Ended:
                handler = &t->onTouchesEnded;
                break;
            case TouchPhase::Cancelled:
                handler = &t->onTouchesCancelled;
                break;
        }
        // Call a copy: a handler may replace itself while it runs.
        if (handler && *handler) {
            const TouchListener::Handler call = *handler;
            call(touches, &event);
        }
    });
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_ || blocked_) return;
    Event event(Event::Type::Keyboard);
    deliver(orderedFor(false), [&](EventListener* l) {
        auto* k = static_cast<KeyListener*>(l);
        KeyListener::Handler handler = pressed ? k->onKeyPressed : k->onKeyReleased;
        if (handler) handler(key, &event);
    });
}

}  // namespace engine
