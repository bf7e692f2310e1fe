// Audio: background music and sound effects.
//
// Effects are identified by ids that are never reused (1, 2, 3, ... for the
// life of the process). Stopping a finished, unknown or zero id does
// nothing. stopAllEffects ends every effect, looping ones included, for good.
// A missing sound plays nothing but still gets an id.
//
// The backend does the sound: SDL2_mixer on the desktop, a silent one in the
// headless runner that still knows each clip's length, so "finished" means
// the same in both. Every call is traced (music_play, effect_play, ...).
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // Starts an effect; path is empty for a missing file.
    virtual void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual bool isPlaying(unsigned id) const = 0;
    // Advances game time (the silent backend finishes clips by it).
    virtual void tick(float dt) { (void)dt; }
};

// The silent backend (headless runs and tests).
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

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool isEffectPlaying(unsigned id) const;

    void tick(float dt);
    void reset();  // forgets every effect (ids keep counting up)

private:
    Audio();
    std::unique_ptr<AudioBackend> backend_;
    unsigned nextId_ = 1;
    float musicVolume_ = 1.f;
};

}  // namespace engine
