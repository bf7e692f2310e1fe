// The work sound of a level: one effect that plays while a tool works. A
// request while it is marked playing plays and schedules nothing; otherwise
// the effect starts, its id is kept and the level's resetSnd is scheduled
// once after the clip's length. resetSnd calls stop(), which clears the mark
// and stops the kept id (again, if a task end stops it a second time).
#pragma once

#include <string>

#include "engine/Audio.h"

namespace levelkit {

class WorkSound {
public:
    template <class Level>
    bool start(Level* level, void (Level::*resetSnd)(), const std::string& file, bool loop,
               float length) {
        if (playing_) return false;
        playing_ = true;
        id_ = engine::Audio::instance().playEffect(file, loop);
        level->scheduleOnce(resetSnd, length);
        return true;
    }
    void stop() {
        playing_ = false;
        engine::Audio::instance().stopEffect(id_);
    }
    bool isPlaying() const { return playing_; }
    unsigned id() const { return id_; }

private:
    bool playing_ = false;
    unsigned id_ = 0;
};

}  // namespace levelkit
