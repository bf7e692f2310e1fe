// What the five popups of level 10 share: the opening from the room (the
// popup scales up in 1 s, its voices follow on the room's background and
// its first step 1 s after the tap), the flags the room routes touches by,
// and the task's end, which takes effect once: the room object changes at
// once, the popup closes after a wait, and then the room's arrows return
// and the task is counted.
#pragma once

#include <functional>

#include "levels/cleaning/store_room_cleaning/Frame.h"
#include "levels/kit/Picking.h"
#include "levels/kit/Task.h"

namespace store_room_cleaning {

struct Opening {
    const char* voice;        // 1 s after the tap
    float secondVoiceAfter;   // seconds after the first
    const char* secondVoice;  // or null
};

class StoreTask : public levelkit::Task {
public:
    // The popup was opened from the room and its task has not ended.
    bool isInPlay() const { return opened_ && !hasEnded(); }
    // In play and open (exactly at its open scale).
    bool takesTouches() const { return isInPlay() && isOpen(); }
    // Runs no action: no opening step or input lock is pending.
    bool isIdle() const { return levelkit::isIdle(this); }

    // The room tap on this task's object (once).
    void open() override;

protected:
    StoreTask(Frame& frame, const Opening& opening, Sprite* roomObject);

    // The task's first step, 1 s after the tap (a delay run on the popup
    // itself, which holds back its picks meanwhile).
    virtual void firstStep() = 0;

    // Ends the task once. What this level adds to end(): the popup in play
    // is the room again and `roomChange` runs at once, not at the
    // completion; then the popup waits `closeAfter` seconds and shrinks in
    // 0.5 s (TaskEnd::afterClose).
    void finish(float closeAfter, const std::function<void()>& roomChange);
    void completed() override;

    // The level's numbered arrows: arrow n by its own hint layer.
    levelkit::NumberedArrows& arrows() const { return frame_.arrows; }
    Frame& frame() const { return frame_; }
    float openScale() const;

private:
    Frame& frame_;
    Opening voices_;
    bool opened_ = false;
};

}  // namespace store_room_cleaning
