// Frame animations: a picture that plays a list of frame files, and a tool
// that moves onto its work point and plays its frames there. What follows
// (going back to rest, fading away) is appended by the caller.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Types.h"

namespace levelkit {

struct Frames {
    std::vector<std::string> files;  // any number of frames, played in order
    float delayPerFrame = 0.2f;
    unsigned loops = 1;

    Frames(std::initializer_list<const char*> names, float delay, unsigned times)
        : files(names.begin(), names.end()), delayPerFrame(delay), loops(times) {}
    Frames(std::vector<std::string> names, float delay, unsigned times)
        : files(std::move(names)), delayPerFrame(delay), loops(times) {}

    float duration() const {
        return delayPerFrame * static_cast<float>(files.size()) * static_cast<float>(loops);
    }
};

engine::Animate* animate(const Frames& frames);

// moveTo(moveTime, onto), the frames, then each of `then` in order.
engine::Sequence* toolAtWork(engine::Vec2 onto, float moveTime, const Frames& frames,
                             std::vector<engine::FiniteTimeAction*> then = {});

}  // namespace levelkit
