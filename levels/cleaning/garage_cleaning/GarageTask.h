// What the six popups of level 14 share: the room button a popup belongs
// to, the voices that wait on the room picture (so that a room tap stays
// locked while one is pending), the spray's water and pictures, the water
// drops, foam and pour spots a popup is cleaned of, the tools' rules (one
// GarageToolRow a tool), their placing off the finger and their way out, the
// pouring of a drop, and the end of a task with its own sparkle burst.
//
// A tool is picked only while its step is the one due (`step` holds the
// number of the tool the task waits for) and while it wears the mark that
// step asks for; a tool whose step is over keeps the spent mark, so that a
// touch on it while it leaves the board cannot run its step again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Types.h"
#include "levels/kit/Basics.h"
#include "levels/kit/Level.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Picking.h"
#include "levels/kit/ReturnMove.h"
#include "levels/kit/StepRule.h"
#include "levels/kit/Task.h"
#include "levels/kit/WorkSound.h"

namespace engine {
class ParticleSystem;
}

namespace garage_cleaning {

using engine::Vec2;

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
constexpr Vec2 kArrowBob{0, -10};

// The popups open over everything at this local z-order of the level.
constexpr int kPopupZ = 100;

// Where the tools work from the finger (board units, times sx and sy): a
// bottle's spout, a spray's nozzle, a sponge's face.
constexpr Vec2 kBottleTip{-110, 40};
constexpr Vec2 kSprayTip{-40, 85};
constexpr Vec2 kSpongeTip{-50, 40};

// Where a tool waits while its step is due, and where it leaves to when
// the step is over.
struct ToolPlace {
    Vec2 rest;
    Vec2 away;
};
// How a tool leaves once its step is over, in seconds: a wait (none at 0),
// the way back to its rest, a pause, the way off the board and a last wait
// (none at 0).
struct Leaving {
    float before;
    float toRest;
    float pause;
    float off;
    float after;
};

// A task's tool places, looked up by step number (from 1).
template <std::size_t N>
struct ToolPlaces {
    ToolPlace rows[N];
    constexpr const ToolPlace& operator[](int tool) const { return rows[tool - 1]; }
};

// What picking a tool and letting it go do besides the hold (ToolCare::does).
enum ToolCareFlag {
    kSpends = 1 << 0,             // the touched sprite wears the spent mark while held
    kStopsTouched = 1 << 1,       // the pick stops the touched sprite, not the piece
    kAtFinger = 1 << 2,           // the piece shows at the finger as it is taken
    kShowsArrows = 1 << 3,        // the drop arrows show while it is held
    kKeepsHint = 1 << 4,          // a pick leaves the hand hint to the task
    kHidesHint = 1 << 5,          // the pick hides the hand hint itself
    kStopsAtEnd = 1 << 6,         // a touch end stops the piece
    kHidesArrows = 1 << 7,        // a touch end hides the drop arrows
    kAvailableAtEnd = 1 << 8,     // a touch end gives the touched sprite its mark back
    kHidesArrowsOnMiss = 1 << 9,  // a miss hides the drop arrows
    kRestsOnMiss = 1 << 10,       // a miss gives back the mark and stops the water then
    kFirstDue = 1 << 11,          // the touch is the tool's at any step, taken only when due
    kPlacedByMove = 1 << 12,      // the first move places it, not the pick
};

// What picking a tool and letting it go do to it.
struct ToolCare {
    int does = 0;                             // ToolCareFlag bits
    engine::ParticleSystem* water = nullptr;  // runs while it is held
    const char* heldLook = nullptr;           // worn while it is held
    const char* restLook = nullptr;           // worn again as it is let go (stopping it)
};

// A tool of a popup, one row of its task's table.
template <class T>
struct GarageToolRow {
    int step;                   // the step it works at
    engine::Sprite* touched;    // what a touch is tested on
    engine::Sprite* carried;    // what the finger takes, when not `touched`
    int mark;                   // what `touched` wears when it can be taken
    Vec2 rest;                  // where it goes back to when it is let go
    levelkit::ReturnMove back;  // and how
    void (T::*work)(Vec2);      // a move of it
    ToolCare care;
    void (T::*taken)(Vec2) = nullptr;  // after the care, as it is picked
    void (T::*whenBack)() = nullptr;   // once a miss has brought it back
};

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
    // The same, not shown.
    Sprite* addHidden(const char* picture, Vec2 design, float scale = 1.f, int z = 0);
    // The marker (not shown) at a design point, times `scale`.
    void addMarker(Vec2 design = {512, 384}, float scale = 1.f, int z = 0);
    // One sprite of `picture` a design point of `at` into `group`, fully
    // faded out (water drops, foam).
    template <std::size_t N>
    void addFaded(std::vector<Sprite*>& group, const char* picture, const Vec2 (&at)[N]) {
        for (const Vec2& p : at) {
            group.push_back(addScaled(picture, p));
            group.back()->setOpacity(0);
        }
    }
    // The spots a bottle pours on: a hidden drop of `picture` (times
    // `scale`) at each point of `at` and a bobbing arrow `above` over it.
    template <std::size_t N>
    void addPourSpots(const char* picture, float scale, const Vec2 (&at)[N], float above,
                      float arrowScale) {
        for (const Vec2& p : at) {
            addPourDrop(picture, p, scale);
            addDropArrow(p + Vec2(0, above), arrowScale);
        }
    }
    // One of them at a time: the drop, hidden, and its arrow, hidden and
    // bobbing.
    void addPourDrop(const char* picture, Vec2 design, float scale = 1.f);
    void addDropArrow(Vec2 design, float scale);
    void showDropArrows(bool shown);
    // The water spray's particles, stopped, inside `spray`.
    engine::ParticleSystem* addSprayWater(Sprite* spray);

    // The rules of the tools of `rows`, in order, none taken while another
    // is held: a tool is taken at its step while it wears its mark, with no
    // pick sound; picked and let go it is cared for as its row says, a move
    // of it does its work, and let go it goes back to its rest.
    // The rule of the tool at `bottleStep` is the one holdAgain() takes.
    template <class T, std::size_t N>
    void addTools(const GarageToolRow<T> (&rows)[N], int bottleStep) {
        refuseWhileHeld();
        for (const GarageToolRow<T>& row : rows) {
            levelkit::StepRule& rule = addTool(row, static_cast<T*>(this));
            if (row.step == bottleStep) bottleRule_ = &rule;
        }
    }

    // Stops what waits on the room picture and plays `voice` after `delay`.
    void voiceLater(float delay, const char* voice);
    // Every sprite of `group` that `by` meets asks for the work sound
    // `sound`, then `work` runs on it.
    template <class Work>
    void workUnder(const std::vector<Sprite*>& group, const engine::Node* by,
                   const levelkit::WorkSoundRow& sound, Work work) {
        for (Sprite* s : group) {
            if (!levelkit::boxesMeet(s, by)) continue;
            level().playWorkSound(sound);
            work(s);
        }
    }
    // A rub over the foam: every patch that `by` meets asks for the work
    // sound `sound`, then rises by `rise`, to 255 once it is above `fullFrom`.
    void raiseFoam(const engine::Node* by, const levelkit::WorkSoundRow& sound, int rise,
                   int fullFrom) {
        workUnder(foam, by, sound, [rise, fullFrom](Sprite* patch) {
            const int o = patch->getOpacity();
            patch->setOpacity(static_cast<std::uint8_t>(o > fullFrom ? 255 : o + rise));
        });
    }
    // The spray's two pictures, played once.
    void sprayFrames(Sprite* spray);
    // Places `s` at the touch plus a board offset (times sx and sy): a
    // tool that stands off the finger, or the tip of the one in the hand.
    void placeOff(Sprite* s, Vec2 touch, Vec2 offset) const;
    // The bottle's spout at the touch pours on every spot under it that is
    // still dry: the hold ends and the drop is poured (pour), `settled`
    // running once it has settled.
    void pourAt(Vec2 touch, Sprite* bottle, float fade, float settle,
                const std::function<void()>& settled);
    // The bottle is held again after a drop, by its own rule.
    void holdAgain(Sprite* bottle) { held.take(bottle, 1, bottleRule_); }
    // A drop poured from `bottle` that fades in 0.5 s and settles at once;
    // the bottle is held again then if its step is still due.
    void pourAndHoldAgain(Vec2 touch, Sprite* bottle, int bottleStep) {
        pourAt(touch, bottle, 0.5f, 0.f, [this, bottle, bottleStep] {
            if (step == bottleStep) holdAgain(bottle);
        });
    }
    // `tool` leaves from wherever it is by way of its rest as `how` says;
    // then `next` runs.
    void leave(Sprite* tool, const ToolPlace& place, const Leaving& how,
               std::function<void()> next);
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
    // The same for a task whose room button is done at once: it wears the
    // spent mark and `donePicture` (when there is one), its arrow is scaled
    // away and, when `hidesArrow` says so, hidden.
    void finishButton(const levelkit::TaskEnd& row, const char* donePicture, bool hidesArrow);

    // The tip of the tool in the hand, or a drop area; not shown.
    Sprite* marker = nullptr;
    // The popup's water drops and foam patches (addFaded), and the drops a
    // bottle pours (addPourSpots), in their tables' order.
    std::vector<Sprite*> water;
    std::vector<Sprite*> foam;
    std::vector<Sprite*> pourDrops;

private:
    template <class T>
    levelkit::StepRule& addTool(const GarageToolRow<T>& row, T* task) {
        levelkit::StepRule& rule =
            addToolRule(row.step, row.touched, row.carried, row.mark, row.rest, row.back, row.care);
        rule.pickedAt([this, task, row](int, Vec2 p) {
                takeTool(row.touched, row.carried, row.care, p);
                if (row.taken != nullptr) (task->*row.taken)(p);
            })
            .movingAt([task, work = row.work](int, Vec2 p) { (task->*work)(p); });
        if (row.whenBack != nullptr)
            rule.missedWhenBack([task, back = row.whenBack](int) { (task->*back)(); });
        return rule;
    }
    levelkit::StepRule& addToolRule(int onStep, Sprite* touched, Sprite* carried, int mark,
                                    Vec2 rest, const levelkit::ReturnMove& back,
                                    const ToolCare& care);
    void takeTool(Sprite* touched, Sprite* carried, const ToolCare& care, Vec2 p);

    Sprite* button_;
    std::vector<Sprite*> dropArrows_;
    const levelkit::StepRule* bottleRule_ = nullptr;
};

// Every sprite of `group` wears `opacity`.
template <class Group>
bool allAt(const Group& group, int opacity) {
    for (const engine::Sprite* s : group)
        if (s->getOpacity() != opacity) return false;
    return true;
}

}  // namespace garage_cleaning
