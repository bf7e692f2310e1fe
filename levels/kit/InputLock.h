// The input lock of the levels: a short delay run on a chosen node; taps that
// test the lock are refused while that node runs any action (so any other
// sequence on the same node locks as well).
#pragma once

#include <functional>

#include "engine/Act.h"
#include "engine/Node.h"

namespace levelkit {

inline void holdInput(engine::Node* lock, float seconds) {
    lock->runAction(act::wait(seconds));
}
// The same hold, and `atEnd` runs as it ends (one sequence on the lock).
inline void holdInput(engine::Node* lock, float seconds, std::function<void()> atEnd) {
    lock->runAction(act::seq(act::wait(seconds), act::call(std::move(atEnd))));
}
inline bool isInputHeld(const engine::Node* lock) {
    return lock->getNumberOfRunningActions() > 0;
}

}  // namespace levelkit
