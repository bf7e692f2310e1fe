// Input: touches, keys and the one dispatcher that delivers them.
//
// Listeners belong to a node (scene-graph priority): they receive events only
// while that node is running, front-most node first (the reverse of drawing
// order), and they are removed when the node is cleaned up. Touch listeners
// are all-at-once listeners and never swallow: every listener gets every
// touch event. A listener added during a dispatch takes effect from the next
// event; a node removed inside its own handler is safe.
//
// setEnabled() is the single switch for all input of all nodes.
#pragma once

#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Node;

class Touch {
public:
    Touch(int id, Vec2 location)
        : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    // World (design) coordinates.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type t) : type_(t) {}
    Type getType() const { return type_; }

private:
    Type type_;
};

// Engine key codes. The Android back key is 6; other keys keep their codes.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    Enter = 35,
    Space = 59,
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventListener : public Ref {
public:
    Node* getOwner() const { return owner_; }
    bool isRegistered() const { return owner_ != nullptr; }

protected:
    friend class EventDispatcher;
    Node* owner_ = nullptr;
    unsigned long long order_ = 0;  // registration order, ties at equal priority
};

class TouchListener : public EventListener {
public:
    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
    static TouchListener* create();
    bool init() { return true; }

    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;
};

class KeyListener : public EventListener {
public:
    using Handler = std::function<void(KeyCode, Event*)>;
    static KeyListener* create();
    bool init() { return true; }

    Handler onKeyPressed;
    Handler onKeyReleased;
};

class EventDispatcher {
public:
    // Registers listener for owner (retained until the owner is cleaned up or
    // the listener removed).
    void addListener(EventListener* listener, Node* owner);
    void removeListener(EventListener* listener);
    void removeListenersFor(const Node* owner);
    void removeAllListeners();

    // The single input switch; each call is traced as {"ev":"input"}.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Scene transitions hold input off while they run, apart from the switch.
    void setBlockedByTransition(bool blocked) { blocked_ = blocked; }
    bool isBlockedByTransition() const { return blocked_; }

    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
    void dispatchKey(KeyCode key, bool pressed);

    std::size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<EventListener*> orderedFor(bool touch) const;
    template <class Deliver>
    void deliver(const std::vector<EventListener*>& snapshot, Deliver&& fn);

    std::vector<EventListener*> listeners_;
    unsigned long long nextOrder_ = 1;
    bool enabled_ = true;
    bool blocked_ = false;
};

}  // namespace engine
