// The silent audio backend: plays nothing, but keeps each effect "playing"
// for its clip's length in game time, so that a headless run sees effects
// finish when they would on the desktop.
#include <SDL.h>

#include <map>
#include <string>

#include "engine/Audio.h"
#include "engine/detail/Mixer.h"
#include "engine/detail/SilentClips.h"

namespace engine {

namespace {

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

    bool playEffect(unsigned id, const std::string& path, bool loop, float, float, float) override {
        double length = clipLength(path);
        // Nothing to hear, as on the desktop.
        if (length <= detail::SilentClips::kEpsilon) return false;
        clips_.start(id, length, loop);
        return true;
    }

    void stopEffect(unsigned id) override { clips_.stop(id); }
    void pauseAll() override { clips_.pauseAll(); }
    void resumeAll() override { clips_.resumeAll(); }
    bool isPlaying(unsigned id) const override { return clips_.playing(id); }
    void tick(float dt) override { clips_.tick(dt); }

private:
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

    detail::SilentClips clips_;
    std::map<std::string, double> lengths_;
    bool mixerOpen_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
