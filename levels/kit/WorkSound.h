// The work sound of a level: one effect that plays while a tool works, with
// a stop of its own.
//
// start() plays only while no work sound is marked playing (a request then
// plays nothing and changes no stop); it marks the sound playing, keeps its
// id and sets its stop after the clip's length (or none, for a sound that
// the end of its work stops). stopAfter() moves the stop of the sound that
// plays to `delay` seconds from now, in place of the stop that waits;
// stop() stops it at once. A stop belongs to the sound that plays when it
// is asked for: once that sound is stopped it is dropped, and a sound
// started later keeps the stop of its own start. A stop asked for while no
// work sound plays does nothing.
//
// The stops are one-shot timers of the owner's timer target (the level's
// resetSnd), which calls stop(). The engine keeps the first of two requests
// for one timer target; here the waiting timer is dropped before the new
// one is set, so the latest stop asked for is the one that runs.
#pragma once

#include <functional>
#include <string>

#include "engine/Audio.h"

namespace levelkit {

// A work sound as a level plays it (Level::playWorkSound): the file, the
// length after which its own stop comes (WorkSound::kUntilStopped: none,
// the end of its work stops it), and whether it loops meanwhile.
struct WorkSoundRow {
    const char* file;
    float seconds;
    bool loops = false;
};

class WorkSound {
public:
    // The length to start a sound with that only a stop asked for ends.
    static constexpr float kUntilStopped = -1.f;

    // `owner`'s `target` runs each stop; it must call stop(). Set once, by
    // the owner.
    template <class Owner>
    void setTimerTarget(Owner* owner, void (Owner::*target)()) {
        setTimer_ = [owner, target](float delay) {
            owner->unschedule(target);
            if (delay >= 0.f) owner->scheduleOnce(target, delay);
        };
    }

    // Plays `file` unless a work sound is playing; its stop comes `length`
    // seconds later (none below 0). True when it started.
    bool start(const std::string& file, bool loop, float length) {
        if (playing_) return false;
        playing_ = true;
        id_ = engine::Audio::instance().playEffect(file, loop);
        setTimer(length);
        return true;
    }
    // The playing sound's stop, `delay` seconds from now (0: the next
    // frame), in place of the one that waits.
    void stopAfter(float delay) {
        if (playing_) setTimer(delay < 0.f ? 0.f : delay);
    }
    // Stops the playing sound now and drops its waiting stop.
    void stop() {
        playing_ = false;
        setTimer(kUntilStopped);
        engine::Audio::instance().stopEffect(id_);
    }
    bool isPlaying() const { return playing_; }
    unsigned id() const { return id_; }

private:
    void setTimer(float delay) {
        if (setTimer_) setTimer_(delay);
    }

    std::function<void(float)> setTimer_;
    bool playing_ = false;
    unsigned id_ = 0;
};

}  // namespace levelkit
