/*
 * Turns frame lists into engine actions and chains a tool's move, frames and follow-up steps.
 */
#include "levels/kit/FrameAnimation.h"

#include "engine/Act.h"

namespace levelkit {

engine::Animate* animate(const Frames& f) {
    return act::frames(f.files, f.delayPerFrame, f.loops);
}

engine::Sequence* toolAtWork(engine::Vec2 onto, float moveTime, const Frames& frames,
                             std::vector<engine::FiniteTimeAction*> then) {
    // With `then` empty, the sequence lasts moveTime plus frames.duration().
    std::vector<engine::FiniteTimeAction*> steps{act::moveTo(moveTime, onto), animate(frames)};
    steps.insert(steps.end(), then.begin(), then.end());
    return act::seq(std::move(steps));
}

}  // namespace levelkit
