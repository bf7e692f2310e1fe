// Picking and drop tests: whether a piece under the finger can be taken,
// and whether two boxes meet.
//
// A piece is never taken once it is spent (scaled to 0 after use: its
// zero-size box would still hold its own point). Whether it must also be
// idle (run no action) or wear an opacity mark is the step's to say.
#pragma once

#include <cstddef>

#include "engine/Node.h"
#include "levels/kit/Basics.h"
#include "levels/kit/Marks.h"

namespace levelkit {

struct PickTest {
    int mark = kAnyMark;  // the opacity the piece must have, or kAnyMark
    bool idle = false;    // the piece must run no action
};

inline bool isSpent(const engine::Node* piece) {
    return piece->getScaleX() == 0.f || piece->getScaleY() == 0.f;
}

inline bool isIdle(const engine::Node* piece) {
    return piece->getNumberOfRunningActions() == 0;
}

// The piece could be taken, wherever the touch is.
inline bool passesPick(const engine::Node* piece, PickTest test = {}) {
    if (piece == nullptr || isSpent(piece)) return false;
    if (test.idle && !isIdle(piece)) return false;
    return test.mark == kAnyMark || piece->getOpacity() == test.mark;
}

inline bool canPick(const engine::Node* piece, engine::Vec2 touch, PickTest test = {}) {
    return passesPick(piece, test) && piece->getBoundingBox().containsPoint(touch);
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

}  // namespace levelkit
