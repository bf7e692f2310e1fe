/*
 * Converts window size and touch events into the values levels compute with, and wraps the
 * one-shot effect call.
 */
#include "levels/LevelKit.h"

#include "engine/Audio.h"
#include "engine/Director.h"

namespace levelkit {

Board Board::fromWindow() {
    const engine::Size win = engine::Director::instance().getWinSize();
    return Board{win.width / 1024.f, win.height / 768.f};
}

bool firstTouch(const std::vector<engine::Touch*>& touches, const engine::Node* space,
                engine::Vec2& out) {
    // On false, out keeps its old value, so test the result before using it.
    if (touches.empty() || touches.front() == nullptr) return false;
    out = space->convertTouchToNodeSpace(touches.front());
    return true;
}

unsigned playOnce(const std::string& file) {
    return engine::Audio::instance().playEffect(file);
}

}  // namespace levelkit
