/*
 * Builds the way back from the parts the ReturnMove asks for and starts it as one action. It sets
 * no glide tag, so stopGlide does not look for it.
 */
#include "levels/kit/ReturnMove.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Act.h"

namespace levelkit {

void sendBack(engine::Node* piece, engine::Vec2 to, const ReturnMove& move,
              std::function<void()> then) {
    if (piece == nullptr) return;
    std::vector<engine::FiniteTimeAction*> steps;
    if (move.before > 0.f) steps.push_back(act::wait(move.before));
    steps.push_back(act::moveTo(move.seconds, to));
    if (move.after > 0.f) steps.push_back(act::wait(move.after));
    if (move.fadeTo)
        steps.push_back(act::fadeTo(move.fadeSeconds, static_cast<std::uint8_t>(*move.fadeTo)));
    if (move.hides) steps.push_back(act::hide());
    if (then) steps.push_back(act::call(std::move(then)));
    // The moveTo is always in the list, so it is never empty; size 1 means no extras and no
    // callback.
    if (steps.size() == 1)
        piece->runAction(steps.front());
    else
        piece->runAction(act::seq(std::move(steps)));
}

}  // namespace levelkit
