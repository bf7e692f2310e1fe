/*
 * Forwards music and effect calls to the current backend and tracks effects under ids it hands out
 * itself. playEffect files an id in live_ when the backend accepts the sound and gives it to
 * silent_ otherwise, so the later stop, pause, tick and query calls have to serve both. tick then
 * drops the ids whose sound has ended from live_.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/AssetTables.h"
#include "engine/FileUtils.h"
#include "engine/Trace.h"

namespace engine {

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() : backend_(makeSilentAudioBackend()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A null backend is replaced by the silent one, so backend_ is never null. The id lists are
    // emptied below because the new backend has started none of those sounds.
    backend_ = backend ? std::move(backend) : makeSilentAudioBackend();
    backend_->setMusicVolume(musicVolume_);
    live_.clear();
    silent_.clear();
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    Trace::instance().emit("music_play", {{"file", file}, {"loop", loop}});
    backend_->playMusic(FileUtils::instance().fullPathForFilename(file), loop);
}

void Audio::setBackgroundMusicVolume(float volume) {
    // Kept unclamped for the getter: 1.5 is stored and traced as 1.5, while the backend gets 1.
    musicVolume_ = volume;
    Trace::instance().emit("music_volume", {{"volume", volume}});
    backend_->setMusicVolume(std::clamp(volume, 0.f, 1.f));
}

void Audio::pauseBackgroundMusic() {
    Trace::instance().emit("music_pause");
    backend_->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    Trace::instance().emit("music_resume");
    backend_->resumeMusic();
}

void Audio::stopBackgroundMusic() {
    backend_->stopMusic();
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = nextId_++;
    Trace::instance().emit("effect_play", {{"file", file}, {"loop", loop}, {"id", id}});
    if (backend_->playEffect(id, FileUtils::instance().fullPathForFilename(file), loop, pitch,
                             std::clamp(pan, -1.f, 1.f), std::clamp(gain, 0.f, 1.f))) {
        live_.push_back(id);
    } else {
        // The table is searched by the name as given, not the full path. A loop needs no length.
        silent_.start(id, loop ? 0 : tableLength(file), loop);
    }
    return id;
}

double Audio::tableLength(const std::string& file) {
    const auto& folders = FileUtils::instance().getSearchPaths();
    // The flag is needed besides the comparison: an empty folder list equals the initial
    // lengthsSearchPaths_ and would otherwise never be loaded.
    if (!lengthsLoaded_ || lengthsSearchPaths_ != folders) {
        lengths_.clear();
        lengthsSearchPaths_ = folders;
        lengthsLoaded_ = true;
        for (const detail::AssetTableEntry& entry : detail::readAssetTables(
                 folders, "sound-lengths", 1, detail::TableNumbers::Fractions)) {
            const double seconds = entry.numbers[0];
            // A length out of range is not stored, so it does not block a later entry: 0 and then
            // 1.2 for one name gives 1.2.
            if (seconds > 0 && seconds <= kMaxSoundLengthSeconds)
                lengths_.emplace(entry.name, seconds);
        }
    }
    auto it = lengths_.find(file);
    return it != lengths_.end() ? it->second : 0;
}

void Audio::stopEffect(unsigned id) {
    if (silent_.playing(id)) {
        silent_.stop(id);
        Trace::instance().emit("effect_stop", {{"id", id}});
        return;
    }
    auto it = std::find(live_.begin(), live_.end(), id);
    if (it == live_.end()) return;
    live_.erase(it);
    // live_ is pruned only in tick, so the sound may have ended since; it then gets no
    // effect_stop.
    if (!backend_->isPlaying(id)) return;
    Trace::instance().emit("effect_stop", {{"id", id}});
    backend_->stopEffect(id);
}

void Audio::stopAllEffects() {
    Trace::instance().emit("effect_stop_all");
    stopLiveEffects();
}

void Audio::pauseAllEffects() {
    Trace::instance().emit("effect_pause_all");
    backend_->pauseAll();
    silent_.pauseAll();
}

void Audio::resumeAllEffects() {
    Trace::instance().emit("effect_resume_all");
    backend_->resumeAll();
    silent_.resumeAll();
}

bool Audio::isEffectPlaying(unsigned id) const {
    return id != 0 && (silent_.playing(id) || backend_->isPlaying(id));
}

void Audio::tick(float dt) {
    // Runs before the pruning below, so clips that end within this dt leave live_ in the same
    // call.
    backend_->tick(dt);
    silent_.tick(dt);
    live_.erase(std::remove_if(live_.begin(), live_.end(),
                               [this](unsigned id) { return !backend_->isPlaying(id); }),
                live_.end());
}

void Audio::reset() {
    stopLiveEffects();
    backend_->stopMusic();
    musicVolume_ = 1.f;
    backend_->setMusicVolume(musicVolume_);
}

// Shared by stopAllEffects and reset; it emits nothing itself, which keeps reset untraced.
void Audio::stopLiveEffects() {
    for (unsigned id : live_) backend_->stopEffect(id);
    live_.clear();
    silent_.clear();
}

}  // namespace engine
