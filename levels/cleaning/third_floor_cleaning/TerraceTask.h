// What the six popups of level 13 share: the room they belong to, how a
// popup opens (its voice 1 s after the room tap, while it scales up to the
// open scale in 1 s), the level's common task end (the room's open task and
// its arrows come back with it), the shared tools' slides and the duster's
// rubbing, and the loose items carried into slots.
//
// A task takes touches only while it is the room's open task and has not
// ended; once its end has run, the rest of that touch and any later touch
// change nothing in it.
#pragma once

#include "levels/cleaning/ThirdFloorCleaning.h"
#include "levels/kit/Task.h"
#include "levels/kit/TaskEnd.h"
#include "levels/kit/WorkSound.h"

namespace third_floor_cleaning {

// A rubbing step's work sound loops and is kept for 3.71 s at most.
constexpr float kRubSoundSeconds = 3.71f;
// The hand hints that show a tool its way start 0.1 s after they are asked.
constexpr float kHintDelay = 0.1f;

class TerraceTask : public levelkit::Task {
public:
    using Room = ThirdFloorCleaning;
    using Tool = Room::SharedTool;

protected:
    ThirdFloorCleaning& terrace() const { return static_cast<ThirdFloorCleaning&>(room()); }

    // The opening: `voice` 1 s after the room tap (and `secondVoice`
    // `gap` seconds after it), the popup eased up to the open scale in 1 s.
    void setVoices(const char* voice, const char* secondVoice = nullptr, float gap = 0.f);

    // The level's task end, once: the work sound stops and the piece in
    // hand is let go (Task::end); the popup closes as `row` says;
    // the room unmarks the task `openTaskUntil` s later and its
    // arrows come back 2 s later. The room's picture and the tool's way
    // home are the task's own, done before it calls this.
    void finish(const levelkit::TaskEnd& row, float openTaskUntil);

    // The room's shared tools, and one of them.
    levelkit::RoomTools& tools() const { return terrace().tools; }
    Sprite* tool(Tool n) const { return terrace().tool(n); }
    // The duster turns into the cloth and slides in to its work point in
    // 1 s after `wait`; `arrived` runs there.
    void bringCloth(float wait, std::function<void()> arrived) const;
    // The cloth slides home in 1 s after 0.5 s and turns back into the
    // duster there.
    void sendClothHome() const;
    // A rubbing move: the sprite's opacity falls by `by`, down to 0.
    static void rub(Sprite* sprite, int by);
    // A move of the duster rubbing `dirt`: the duster stands at the finger
    // and its work sound plays; over the dirt, dirt that is left loses 3.
    // True for a move that finds the dirt already clean: the step's end.
    bool dust(Vec2 p, Sprite* dirt, const levelkit::WorkSoundRow& sound) const;

    // Loose items dragged into their own slots (pencils, table objects):
    // the pick raises the item above the popup, and the hand shows it the
    // way to `toward` once.
    void pickItem(Sprite* item, engine::Node* toward) const;
    // A drop that missed: the item goes home in 0.3 s, and `arrows` runs
    // there unless another item is in hand by then.
    void sendItemHome(Sprite* item, Vec2 home, const int& selected,
                      std::function<void()> arrows) const;
};

}  // namespace third_floor_cleaning
