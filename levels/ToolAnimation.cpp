/*
 * Builds a tool's action chain: the move and the frame animation come first, and the caller's
 * steps are appended to the same sequence.
 */
#include "levels/ToolAnimation.h"

#include <string>

#include "levels/Act.h"

namespace levelkit {

engine::Animate* animate(const ToolFrames& f) {
    std::vector<std::string> files;
    // A count above kMaxFrames is cut to 3 here, which keeps the loop inside files.
    for (int i = 0; i < f.count && i < ToolFrames::kMaxFrames; ++i) files.emplace_back(f.files[i]);
    return act::frames(std::move(files), f.delayPerFrame, f.loops);
}

engine::Sequence* toolAtWork(engine::Vec2 onto, float moveTime, const ToolFrames& frames,
                             std::vector<engine::FiniteTimeAction*> then) {
    std::vector<engine::FiniteTimeAction*> steps{act::moveTo(moveTime, onto), animate(frames)};
    steps.insert(steps.end(), then.begin(), then.end());
    return engine::Sequence::create(std::move(steps));
}

}  // namespace levelkit
