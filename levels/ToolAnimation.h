// Tool animations: a tool working on a part moves onto its work point and
// plays a short frame animation; what follows (going back to rest, fading
// away) is appended by the caller.
#pragma once

#include <vector>

#include "engine/Actions.h"
#include "engine/Types.h"

namespace levelkit {

struct ToolFrames {
    static constexpr int kMaxFrames = 3;
    const char* files[kMaxFrames];
    int count;
    float delayPerFrame;
    unsigned loops;

    float duration() const { return delayPerFrame * static_cast<float>(count) * loops; }
};

engine::Animate* animate(const ToolFrames& frames);

// moveTo(moveTime, onto), the frames, then each of `then` in order.
engine::Sequence* toolAtWork(engine::Vec2 onto, float moveTime, const ToolFrames& frames,
                             std::vector<engine::FiniteTimeAction*> then = {});

}  // namespace levelkit
