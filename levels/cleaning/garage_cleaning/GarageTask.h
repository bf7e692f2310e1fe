// What the six popups of level 14 share: the room button a popup belongs
// to, the voices that wait on the room picture (so that a room tap stays
// locked while one is pending), the spray's water and pictures, the tools'
// placing off the finger, the pouring of a drop, and the end of a task with
// its own sparkle burst.
//
// A tool is picked only while its step is the one due (`step` holds the
// number of the tool the task waits for) and while it wears the mark that
// step asks for; a tool whose step is over keeps the spent mark, so that a
// touch on it while it leaves the board cannot run its step again.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Sprite.h"
#include "engine/Types.h"
#include "levels/kit/Basics.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Picking.h"
#include "levels/kit/Task.h"
#include "levels/kit/WorkSound.h"

namespace engine {
class ParticleSystem;
}

namespace garage_cleaning {

// Opacity marks of this level (levels/kit/Marks.h).
using levelkit::kAvailable;    // a tool or item that can be taken
using levelkit::kUsed;         // a poured drop; the shutter's wiper resting after a patch
using levelkit::kWorkedAgain;  // the shutter's spray waiting for its second use
// A held, used or spent tool, and a finished room button.
constexpr int kTakenOrDone = levelkit::kFinishedButton;

// The work sounds; none loops.
constexpr levelkit::WorkSoundRow kSpraySound{"SPRAY.mp3", 0.37f};
constexpr levelkit::WorkSoundRow kSpongeSound{"Sponge Rub.mp3", 0.37f};
constexpr levelkit::WorkSoundRow kBrushSound{"Brush.mp3", 0.37f};
constexpr levelkit::WorkSoundRow kTowelSound{"HAND_CLEANING.mp3", 0.37f};

// The popups' small arrows bob this far down and back (levelkit::bob).
constexpr engine::Vec2 kArrowBob{0, -10};

// The popups open over everything at this local z-order of the level.
constexpr int kPopupZ = 100;

class GarageTask : public levelkit::Task {
public:
    explicit GarageTask(Sprite* button) : button_(button) { setRoomObjects({button}); }

    // A room tap takes the button only while it is available (mark 255,
    // not scaled away) and its arrow is visible.
    bool roomHit(Vec2 p) const override;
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
    // A rub over the foam: every patch that `by` meets asks for the work
    // sound `sound`, then rises by `rise`, to 255 once it is above `fullFrom`.
    template <class Patches>
    void raiseFoam(const Patches& foam, const engine::Node* by, const levelkit::WorkSoundRow& sound,
                   int rise, int fullFrom) {
        for (Sprite* patch : foam) {
            if (!levelkit::boxesMeet(patch, by)) continue;
            level().playWorkSound(sound);
            const int o = patch->getOpacity();
            patch->setOpacity(static_cast<std::uint8_t>(o > fullFrom ? 255 : o + rise));
        }
    }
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

    // A tool's step is over: the tool is let go and no step is due until
    // the next tool comes in.
    void endStep() {
        held.release();
        step = 0;
    }

    // Ends the task once: "particle_final.mp3", the sparkle burst in the
    // popup, `room` right away and `beforeShrink` when the wait is over;
    // the popup closes and the level counts the task.
    void finish(const levelkit::TaskEnd& row, std::function<void()> room,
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

}  // namespace garage_cleaning
