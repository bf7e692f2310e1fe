// Audio: background music and sound effects.
//
// Effects are identified by ids that are never reused (1, 2, 3, ... for the
// life of the process). Stopping a finished, unknown or zero id does
// nothing, and traces nothing: effect_stop means a sound was cut short. An
// effect counts as playing until it ends or is stopped; a paused one still
// counts, and does not advance. stopAllEffects ends every effect, looping
// ones included, for good. A missing sound plays nothing but still gets an
// id (and is traced).
//
// The backend does the sound: SDL2_mixer on the desktop, a silent one in the
// headless runner that still knows each clip's length, so "finished" means
// the same in both. Every call but stopBackgroundMusic is traced
// (music_play, music_volume, effect_play, effect_stop, ...); file names are
// traced as the game gave them. Pan and gain are clamped to [-1, 1] and
// [0, 1]; the volume is traced as given and clamped for the backend.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // Starts an effect; path is empty for a missing file. Pitch is a hint a
    // backend may ignore (both of ours do).
    virtual void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual bool isPlaying(unsigned id) const = 0;
    // Advances game time (the silent backend finishes clips by it).
    virtual void tick(float dt) { (void)dt; }
};

// The silent backend (headless runs and tests): a clip plays for its length
// in game time (Audio::tick), decoded once per file on SDL's "dummy" audio
// driver; a file that cannot be decoded ends at once; loops never end.
std::unique_ptr<AudioBackend> makeSilentAudioBackend();
// The SDL2_mixer backend; null if no audio device can be opened.
std::unique_ptr<AudioBackend> makeMixerAudioBackend();

class Audio {
public:
    static Audio& instance();
    void setBackend(std::unique_ptr<AudioBackend> backend);

    void playBackgroundMusic(const std::string& file, bool loop);
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f,
                        float pan = 0.f, float gain = 1.f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool isEffectPlaying(unsigned id) const;

    // dt seconds of game time pass. The host calls it once a frame, before
    // the director's tick: a clip started at game time T is then seen to end
    // in the first frame at or after T + its length, before that frame's
    // timers run.
    void tick(float dt);
    // Stops every effect and the music untraced and forgets them; the music
    // volume goes back to 1. Ids keep counting up.
    void reset();

private:
    Audio();
    void stopLiveEffects();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<unsigned> live_;  // ids handed to the backend, not yet seen to end
    unsigned nextId_ = 1;
    float musicVolume_ = 1.f;
};

}  // namespace engine
