// The silent audio backend: plays nothing, but keeps each effect "playing"
// for its clip's length in game time, so that a headless run sees effects
// finish when they would on the desktop.
#include <SDL.h>

#include <map>
#include <string>

#include "engine/Audio.h"
#include "engine/detail/Mixer.h"

namespace engine {

namespace {

// Slack for game time summed from float frame steps: a 1 s clip ends on the
// 60th tick of 1/60 s, not the 61st.
constexpr double kEpsilon = 1e-6;

class SilentAudioBackend final : public AudioBackend {
public:
    ~SilentAudioBackend() override {
        if (mixerOpen_) detail::closeMixer();
    }

    void playMusic(const std::string&, bool) override {}
    void setMusicVolume(float) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override {}

    void playEffect(unsigned id, const std::string& path, bool loop, float, float, float) override {
        double length = clipLength(path);
        if (length <= kEpsilon) return;  // nothing to hear, as on the desktop
        clips_[id] = Clip{length, loop, false};
    }

    void stopEffect(unsigned id) override { clips_.erase(id); }

    void pauseAll() override {
        for (auto& [id, clip] : clips_) clip.paused = true;
    }

    void resumeAll() override {
        for (auto& [id, clip] : clips_) clip.paused = false;
    }

    bool isPlaying(unsigned id) const override { return clips_.count(id) != 0; }

    void tick(float dt) override {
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

    // Seconds of sound in the file, decoded once; 0 if it cannot be read.
    double clipLength(const std::string& path) {
        if (path.empty()) return 0;
        auto known = lengths_.find(path);
        if (known != lengths_.end()) return known->second;

        double seconds = 0;
        if (!mixerOpen_) mixerOpen_ = detail::openMixer("dummy");
        if (mixerOpen_) {
            if (Mix_Chunk* chunk = detail::loadChunk(path)) {
                seconds = detail::chunkSeconds(*chunk);
                Mix_FreeChunk(chunk);
            }
        }
        lengths_[path] = seconds;
        return seconds;
    }

    std::map<unsigned, Clip> clips_;
    std::map<std::string, double> lengths_;
    bool mixerOpen_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
