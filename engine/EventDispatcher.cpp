#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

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

// A node's place in the drawing order of the scenes shown: which of them
// holds it, and its line of ancestors from that scene down to it.
struct Place {
    std::size_t scene = 0;
    std::vector<const Node*> line;
};

// Whether a is drawn before b. A scene's tree is drawn as: the children of
// negative z-order, the node itself, then its other children, each child
// with its own tree, children in drawing order.
bool drawnBefore(const Place& a, const Place& b) {
    if (a.scene != b.scene) return a.scene < b.scene;
    const std::size_t common = std::min(a.line.size(), b.line.size());
    std::size_t k = 1;  // both lines start at their scene
    while (k < common && a.line[k] == b.line[k]) ++k;
    if (k < common) return Node::drawsBefore(a.line[k], b.line[k]);
    if (a.line.size() == b.line.size()) return false;  // the same node
    // One holds the other: the child it holds it under says which is first.
    if (a.line.size() < b.line.size()) return b.line[k]->getLocalZOrder() >= 0;
    return a.line[k]->getLocalZOrder() < 0;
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
    std::unordered_map<const Node*, std::vector<EventListener*>> byOwner;
    for (EventListener* l : listeners_)
        if (isTouchListener(l) == touch) byOwner[l->owner_].push_back(l);
    std::vector<EventListener*> ordered;
    if (byOwner.empty()) return ordered;

    // The scenes drawn, in drawing order: a fade draws its old scene first.
    std::vector<const Scene*> scenes;
    if (Scene* running = Director::instance().getRunningScene()) {
        if (auto* fade = dynamic_cast<TransitionFade*>(running)) {
            if (fade->getOutScene()) scenes.push_back(fade->getOutScene());
            if (fade->getInScene()) scenes.push_back(fade->getInScene());
        } else {
            scenes.push_back(running);
        }
    }
    // Each owner in a scene drawn, once for each time that scene is drawn.
    std::vector<std::pair<Place, const std::vector<EventListener*>*>> placed;
    for (const auto& [owner, listeners] : byOwner) {
        Place place;
        for (const Node* n = owner; n != nullptr; n = n->getParent()) place.line.push_back(n);
        std::reverse(place.line.begin(), place.line.end());
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            if (place.line.front() != scenes[i]) continue;
            place.scene = i;
            placed.emplace_back(place, &listeners);
        }
    }
    std::sort(placed.begin(), placed.end(),
              [](const auto& a, const auto& b) { return drawnBefore(b.first, a.first); });
    for (const auto& entry : placed) {
        // listeners_ is kept in registration order, and so is each owner's list.
        ordered.insert(ordered.end(), entry.second->begin(), entry.second->end());
    }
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
