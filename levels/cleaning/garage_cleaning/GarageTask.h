// What the six popups of level 14 share: the room button and task arrow a
// popup belongs to, the voices that wait on the room picture (so that a
// room tap stays locked while one is pending), the hand hint, the work
// sound that plays once per window, the tools' pick and rest rules, and the
// end of a task with its own sparkle burst.
//
// A tool is picked only while its step is the one due (`step` holds the
// number of the tool the task waits for) and while it wears the mark that
// step asks for; a tool whose step is over keeps the spent mark, so that a
// touch on it while it leaves the board cannot run its step again.
#pragma once

#include <functional>

#include "engine/Sprite.h"
#include "engine/Types.h"
#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace engine {
class ParticleSystem;
}

namespace garage_cleaning {

// Opacity marks of this level.
constexpr int kReady = 255;      // a tool or item that can be taken
constexpr int kSpent = 254;      // held, used or spent; a finished room button
constexpr int kSecondUse = 253;  // the shutter's spray waiting for its second use
constexpr int kPoured = 250;     // a poured drop; the shutter's wiper resting after a patch

// The popups open over everything at this local z-order of the level.
constexpr int kPopupZ = 100;

// How the room changes when a task ends: the button's mark and pictures,
// and the closing of the popup (the completion runs after the scale-down).
struct TaskEndRow {
    float wait;      // before the scale-down
    float duration;  // of the scale-down (back-in easing)
};

class GarageTask : public levelkit::Task {
public:
    GarageTask(Sprite* button, Sprite* taskArrow) : button_(button) {
        setRoomObjects({button});
        setArrow(taskArrow);
    }

    // A room tap takes the button only while it is available (mark 255,
    // not scaled away) and its arrow is visible.
    bool roomHit(Vec2 p) const override;
    // Whether this task takes the moves of the level's touches now (its
    // popup is marked open, or one of its tools is held).
    virtual bool takesMoves() const = 0;
    Sprite* button() const { return button_; }

protected:
    // Mean board factor and a design point on the board.
    float mean() const;
    // A sprite at a design point, scaled by the board's mean times `scale`.
    Sprite* addScaled(const char* picture, Vec2 design, float scale = 1.f, int z = 0);
    // The water spray's particles, stopped, inside `spray`.
    engine::ParticleSystem* addSprayWater(Sprite* spray);

    // Stops what waits on the room picture and plays `voice` after `delay`.
    void voiceLater(float delay, const char* voice);
    // The hand hint from `from` to `to` (design points) after `delay`.
    void handHint(float delay, Vec2 from, Vec2 to);
    void hideHandHint();
    // The work sound: started only while none plays, stopped after
    // `seconds`; it never loops.
    void workSound(const char* file, float seconds);
    // The work sound's stop, `seconds` from now, in place of the one that
    // waits.
    void resetSndLater(float seconds);
    // The spray's two pictures, played once.
    void sprayFrames(Sprite* spray);
    // Places `s` at the touch plus a board offset (times sx and sy): a
    // tool that stands off the finger, or the tip of the one in the hand.
    void placeOff(Sprite* s, Vec2 touch, Vec2 offset) const;
    // A drop poured from `bottle`: its arrow goes for good, the bottle plays
    // its pouring pictures, and 0.7 s later the drop falls ("LiquidDrop.mp3"),
    // fades to the poured mark in `fade` s, settles `settle` s more and
    // `then` runs.
    void pour(Sprite* drop, Sprite* arrow, Sprite* bottle, float fade, float settle,
              std::function<void()> then);

    // Ends the task once: "particle_final.mp3", the sparkle burst in the
    // popup, `room` right away and `beforeShrink` when the wait is over;
    // the popup closes and the level counts the task.
    void finish(const TaskEndRow& row, std::function<void()> room,
                std::function<void()> beforeShrink = {});

private:
    Sprite* button_;
};

// Every sprite of `group` wears `opacity`.
template <class Group>
bool allAt(const Group& group, int opacity) {
    for (const engine::Sprite* s : group)
        if (s->getOpacity() != opacity) return false;
    return true;
}

// A small arrow that bobs 10 units down and back, 0.5 s each way, for ever.
void bob(engine::Sprite* arrow);

// The two boxes meet (edges included).
inline bool meets(const engine::Node* a, const engine::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// Whether a touch at p can take `piece`: its box holds p, it is not scaled
// away and it wears `mark`.
bool canTake(const engine::Node* piece, engine::Vec2 p, int mark);

}  // namespace garage_cleaning
