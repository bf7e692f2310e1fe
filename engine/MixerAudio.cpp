// The desktop audio backend, on SDL2_mixer: one mixer channel per playing
// effect (more are allocated when all are busy), one music stream.
//
// Whether an effect still plays is asked of the mixer (Mix_Playing) when
// needed rather than kept from its channel-finished callback, which runs on
// the audio thread. Pitch is not supported by SDL_mixer and is ignored.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/detail/Mixer.h"

namespace engine {

namespace detail {

namespace {
bool audioInitedHere = false;  // the SDL audio subsystem is ours to quit
int openCount = 0;
}  // namespace

bool openMixer(const char* driver) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!ok) return false;
        audioInitedHere = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (openCount == 0) closeMixer();
        return false;
    }
    ++openCount;
    return true;
}

void closeMixer() {
    if (openCount > 0) {
        --openCount;
        Mix_CloseAudio();
    }
    if (openCount == 0) {
        Mix_Quit();
        if (audioInitedHere) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInitedHere = false;
    }
}

Mix_Chunk* loadChunk(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    // Closed here: SDL_mixer 2.6 leaks the file of a sound it cannot decode.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    return chunk;
}

double chunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0) return 0;
    double bytesPerSecond = double(SDL_AUDIO_BITSIZE(format) / 8) * channels * frequency;
    return bytesPerSecond > 0 ? chunk.alen / bytesPerSecond : 0;
}

}  // namespace detail

namespace {

int mixerVolume(float v) {
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

class MixerAudioBackend final : public AudioBackend {
public:
    MixerAudioBackend() { Mix_AllocateChannels(16); }

    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        detail::closeMixer();
    }

    void playMusic(const std::string& path, bool loop) override {
        stopMusic();
        if (path.empty()) return;
        music_ = Mix_LoadMUS(path.c_str());
        if (music_) Mix_PlayMusic(music_, loop ? -1 : 1);
    }

    void setMusicVolume(float v) override { Mix_VolumeMusic(mixerVolume(v)); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }

    void stopMusic() override {
        if (!music_) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    bool playEffect(unsigned id, const std::string& path, bool loop, float, float pan,
                    float gain) override {
        Mix_Chunk* chunk = load(path);
        int channel = chunk ? freeChannel() : -1;
        if (channel < 0) return false;
        // Set up the channel before it starts, so no sample plays at the
        // previous effect's gain or pan.
        Mix_Volume(channel, mixerVolume(gain));
        Uint8 left = static_cast<Uint8>(std::lround(255 * std::min(1.f, 1.f - pan)));
        Uint8 right = static_cast<Uint8>(std::lround(255 * std::min(1.f, 1.f + pan)));
        Mix_SetPanning(channel, left, right);
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return false;
        owner_[static_cast<size_t>(channel)] = id;
        channels_[id] = channel;
        return true;
    }

    void stopEffect(unsigned id) override {
        if (isPlaying(id)) Mix_HaltChannel(channels_[id]);
        channels_.erase(id);
    }

    void pauseAll() override { Mix_Pause(-1); }
    void resumeAll() override { Mix_Resume(-1); }

    bool isPlaying(unsigned id) const override {
        auto it = channels_.find(id);
        if (it == channels_.end()) return false;
        int channel = it->second;
        return owner_[static_cast<size_t>(channel)] == id && Mix_Playing(channel);
    }

    void tick(float) override {
        for (auto it = channels_.begin(); it != channels_.end();) {
            it = isPlaying(it->first) ? std::next(it) : channels_.erase(it);
        }
    }

private:
    Mix_Chunk* load(const std::string& path) {
        if (path.empty()) return nullptr;
        auto known = chunks_.find(path);
        if (known != chunks_.end()) return known->second;
        Mix_Chunk* chunk = detail::loadChunk(path);
        chunks_[path] = chunk;  // a failure is remembered as well
        return chunk;
    }

    // A channel that plays nothing (a paused one still plays), allocating
    // more when every one is busy.
    int freeChannel() {
        int count = Mix_AllocateChannels(-1);
        int channel = 0;
        while (channel < count && Mix_Playing(channel)) ++channel;
        if (channel == count && Mix_AllocateChannels(std::max(16, count * 2)) <= count) return -1;
        size_t channels = static_cast<size_t>(Mix_AllocateChannels(-1));
        if (owner_.size() < channels) owner_.resize(channels, 0);
        return channel;
    }

    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<unsigned, int> channels_;  // effect id -> its channel
    std::vector<unsigned> owner_;       // channel -> the id that last played on it
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerAudioBackend() {
    if (!detail::openMixer(nullptr)) return nullptr;
    return std::make_unique<MixerAudioBackend>();
}

}  // namespace engine
