// Audio: background music and sound effects.
//
// Effects are identified by ids that are never reused (1, 2, 3, ... for the
// life of the process). Stopping a finished, unknown or zero id does
// nothing, and traces nothing: effect_stop means a sound was cut short. An
// effect counts as playing until it ends or is stopped; a paused one still
// counts, and does not advance. stopAllEffects ends every effect, looping
// ones included, for good.
//
// A sound the backend cannot play (its file is missing or cannot be
// decoded) still gets an id and is traced, and plays silently: a looping one
// until it is stopped, as any loop, so its stop is traced too; a one-shot
// for the length a sound-length table gives it, and otherwise not at all
// (it has ended at once). Sound-length tables are the files named
// "sound-lengths*.txt" in the asset search folders, read as the picture-size
// tables are (engine/AssetTables.h), one `NAME SECONDS` entry a line:
//
//     1_3_dig.mp3 1.2
//     "hammer on nail.mp3" 0.4
//
// SECONDS, a plain decimal that may have a fraction, is above 0 and at most
// kMaxSoundLengthSeconds; the first entry for a name wins. The tables are
// read again when the search folders change.
//
// The backend does the sound: SDL2_mixer on the desktop, a silent one in the
// headless runner that still knows each clip's length, so "finished" means
// the same in both. Every call but stopBackgroundMusic is traced
// (music_play, music_volume, effect_play, effect_stop, ...); file names are
// traced as the game gave them. Pan and gain are clamped to [-1, 1] and
// [0, 1]; the volume is traced as given and clamped for the backend.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/detail/SilentClips.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // Starts an effect; path is empty for a missing file. False when the
    // backend plays nothing for it (no file, one it cannot decode, no
    // channel). Pitch is a hint a backend may ignore (both of ours do).
    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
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
// driver, and loops never end; a file it cannot decode it does not play
// (Audio then plays it as a missing sound).
std::unique_ptr<AudioBackend> makeSilentAudioBackend();
// The SDL2_mixer backend; null if no audio device can be opened.
std::unique_ptr<AudioBackend> makeMixerAudioBackend();

// The longest clip a sound-length table may give.
constexpr double kMaxSoundLengthSeconds = 3600;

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

    // The length a sound-length table gives file, or 0.
    double tableLength(const std::string& file);

private:
    Audio();
    void stopLiveEffects();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<unsigned> live_;  // ids the backend plays, not yet seen to end
    detail::SilentClips silent_;  // the sounds it could not play
    std::map<std::string, double> lengths_;
    std::vector<std::string> lengthsSearchPaths_;
    bool lengthsLoaded_ = false;
    unsigned nextId_ = 1;
    float musicVolume_ = 1.f;
};

}  // namespace engine
