// Effects that make no sound but take game time: each "plays" for its length
// as Audio::tick advances, or until stopped when it loops. The silent
// backend keeps its clips here, and Audio the sounds no backend can play.
#pragma once

#include <map>

namespace engine::detail {

class SilentClips {
public:
    // Slack for game time summed from float frame steps: a 1 s clip ends on
    // the 60th tick of 1/60 s, not the 61st.
    static constexpr double kEpsilon = 1e-6;

    // A clip of `seconds` (a loop plays until stopped, whatever its length).
    // A one-shot of no length ends at once: it never starts.
    void start(unsigned id, double seconds, bool loop) {
        if (!loop && seconds <= kEpsilon) return;
        clips_[id] = Clip{seconds, loop, false};
    }
    void stop(unsigned id) { clips_.erase(id); }
    void clear() { clips_.clear(); }
    bool playing(unsigned id) const { return clips_.count(id) != 0; }
    void pauseAll() { setPaused(true); }
    void resumeAll() { setPaused(false); }

    void tick(double dt) {
        for (auto it = clips_.begin(); it != clips_.end();) {
            Clip& clip = it->second;
            if (!clip.loop && !clip.paused) clip.remaining -= dt;
            if (!clip.loop && clip.remaining <= kEpsilon) {
                it = clips_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Clip {
        double remaining;
        bool loop;
        bool paused;
    };
    void setPaused(bool paused) {
        for (auto& entry : clips_) entry.second.paused = paused;
    }

    std::map<unsigned, Clip> clips_;
};

}  // namespace engine::detail
