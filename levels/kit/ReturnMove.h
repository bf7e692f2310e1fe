// How a piece goes back after a missed drop, as one action on the piece:
//
//   [wait before] moveTo(seconds) [wait after] [fadeTo] [hide] [then]
//
// a lone moveTo when nothing else is asked. A step rule sends its missed
// drops back this way when it has one (StepRule::back); a level may send a
// tool back the same way outside a rule.
#pragma once

#include <functional>
#include <optional>

#include "engine/Node.h"
#include "engine/Types.h"

namespace levelkit {

struct ReturnMove {
    float before = 0.f;
    float seconds = 0.3f;
    float after = 0.f;
    std::optional<int> fadeTo;  // the opacity it fades to
    float fadeSeconds = 0.f;
    bool hides = false;
};

// `piece` goes back to `to` as `move` says; `then`, if given, runs last.
void sendBack(engine::Node* piece, engine::Vec2 to, const ReturnMove& move,
              std::function<void()> then = {});

}  // namespace levelkit
