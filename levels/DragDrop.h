// Drag and drop: picking a piece under the finger, testing it against its
// target while it is dragged, and sending it back after a missed drop.
//
// A piece is picked only when the touch lies in its bounding box, it runs no
// action (it is not flying somewhere) and it is not spent (scaled to 0 after
// use: its zero-size box would still hold its own point), and, where a step
// asks for it, its opacity mark matches.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Node.h"
#include "levels/LevelKit.h"

namespace levelkit {

constexpr int kAnyMark = -1;

struct PickTest {
    int mark = kAnyMark;  // the opacity the piece must have, or kAnyMark
    bool idle = true;     // the piece must run no action
};

inline bool isSpent(const engine::Node* piece) {
    return piece->getScaleX() == 0.f || piece->getScaleY() == 0.f;
}

inline bool canPick(const engine::Node* piece, engine::Vec2 touch, PickTest test = {}) {
    if (isSpent(piece) || !piece->getBoundingBox().containsPoint(touch)) return false;
    if (test.idle && piece->getNumberOfRunningActions() > 0) return false;
    return test.mark == kAnyMark || piece->getOpacity() == test.mark;
}

// The lowest index, up to `last`, whose piece can be picked; 0 when none.
template <class T, std::size_t N>
int firstPick(const Slots<T*, N>& pieces, engine::Vec2 touch, PickTest test = {},
              int last = static_cast<int>(N)) {
    for (int i = 1; i <= last && Slots<T*, N>::holds(i); ++i)
        if (canPick(pieces[i], touch, test)) return i;
    return 0;
}

// The drop test: the two bounding boxes intersect (edges included).
inline bool boxesMeet(const engine::Node* a, const engine::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// The lowest index whose target meets `piece` and passes `accepts(index)`;
// 0 when none.
template <class T, std::size_t N, class Accepts>
int firstHit(const Slots<T*, N>& targets, const engine::Node* piece, Accepts accepts) {
    for (int i = 1; i <= Slots<T*, N>::kCount; ++i)
        if (accepts(i) && boxesMeet(piece, targets[i])) return i;
    return 0;
}

// A missed drop: the piece moves back to `to`, then `then` runs (the step's
// hint shown again), if given.
void sendBack(engine::Node* piece, engine::Vec2 to, float seconds, std::function<void()> then = {});

}  // namespace levelkit
