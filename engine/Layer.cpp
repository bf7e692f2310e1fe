/*
 * A node sized to the board that can forward touch and key events to its own handler methods.
 * Creating a layer registers nothing: listenTouches() and listenKeys() each build a listener whose
 * callbacks call the handlers, and add it to the director's dispatcher with the layer as owner.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer* Layer::create() {
    return initAutoreleased(new (std::nothrow) Layer());
}

bool Layer::init() {
    if (!Node::init()) return false;
    becomeBoardSized();
    return true;
}

// The handlers here do nothing, so listening for events has no effect until a handler is given a
// body of its own.
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

// The handlers capture the raw layer: the dispatcher keeps the owner alive
// while it delivers an event and never calls a listener whose owner left.
TouchListener* Layer::listenTouches() {
    TouchListener* listener = TouchListener::create();
    if (listener == nullptr) return nullptr;
    listener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) {
        onTouchesBegan(t, e);
    };
    listener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) {
        onTouchesMoved(t, e);
    };
    listener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) {
        onTouchesEnded(t, e);
    };
    // A cancelled touch is reported as ended, so code that starts something in onTouchesBegan()
    // needs just one place to finish it.
    listener->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) {
        onTouchesEnded(t, e);
    };
    Director::instance().getEventDispatcher().addListener(listener, this);
    return listener;
}

KeyListener* Layer::listenKeys() {
    KeyListener* listener = KeyListener::create();
    if (listener == nullptr) return nullptr;
    listener->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    listener->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    Director::instance().getEventDispatcher().addListener(listener, this);
    return listener;
}

}  // namespace engine
