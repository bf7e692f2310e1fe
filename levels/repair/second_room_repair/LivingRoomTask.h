// What the six tasks of the second living room share: the opening (the
// popup's scale-up with its sentences, then the first hand hint), the hand
// hints in design units, the cues the room's background plays after a
// delay, the work sound, and the room picture that shows the repair.
#pragma once

#include "engine/Types.h"
#include "levels/kit/Task.h"

namespace second_room_repair {

// How far the parts that leave the board go, to the right (unscaled).
constexpr float kOffBoard = 800.f;

// The first hint of a popup: a hand sliding from `from` to `to`, or, when
// `press` is set, a hand pressing on `from`.
struct OpeningHint {
    float delay;
    engine::Vec2 from;
    engine::Vec2 to;
    bool press = false;
};

class LivingRoomTask : public levelkit::Task {
protected:
    // `repairedPicture` is what the room object shows once the task is done;
    // null hides the object instead.
    LivingRoomTask(Sprite* roomObject, const char* repairedPicture,
                   const levelkit::PopupOpening& opening, const OpeningHint& firstHint);

    void showOpeningHint() override;
    void completed() override;

    // The hand slides from `from` to `to`, design units.
    void hand(float delay, Vec2 from, Vec2 to);
    // The same between two points already on the board (sprite positions).
    void handOnBoard(float delay, Vec2 from, Vec2 to);
    // The hand presses on a design point.
    void press(float delay, Vec2 at);
    // The room's background plays `file` after `delay`.
    void cue(float delay, const char* file);
    // A design point moved kOffBoard to the right of where it lands.
    Vec2 offBoard(Vec2 design) const { return pt(design) + Vec2(kOffBoard, 0); }
    // The level's work sound, when none is playing: `file` for `seconds`.
    void startWorkSound(const char* file, bool loop, float seconds);

private:
    const char* repaired_;
    OpeningHint firstHint_;
};

}  // namespace second_room_repair
