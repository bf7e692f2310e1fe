// The input lock of the levels: a short delay run on a chosen node; taps that
// test the lock are refused while that node runs any action (so any other
// sequence on the same node locks as well).
#pragma once

#include "engine/Act.h"
#include "engine/Node.h"

namespace levelkit {

inline void holdInput(engine::Node* lock, float seconds) {
    lock->runAction(act::wait(seconds));
}
inline bool isInputHeld(const engine::Node* lock) {
    return lock->getNumberOfRunningActions() > 0;
}

}  // namespace levelkit
