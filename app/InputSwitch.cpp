/*
 * Sets the enabled state of the director's event dispatcher, keeping no count of calls.
 */
#include "app/InputSwitch.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace app {

void TouchOn() {
    engine::Director::instance().getEventDispatcher().setEnabled(true);
}

void TouchOff() {
    engine::Director::instance().getEventDispatcher().setEnabled(false);
}

}  // namespace app
