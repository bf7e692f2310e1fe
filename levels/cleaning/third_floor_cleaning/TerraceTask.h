// What the six popups of level 13 share: the room they belong to, how a
// popup opens (its voice 1 s after the room tap, while it scales up to the
// open scale in 1 s) and the level's common task end.
//
// A task takes touches only while it is the room's open task and has not
// ended; once its end has run, the rest of that touch and any later touch
// change nothing in it.
#pragma once

#include "levels/cleaning/ThirdFloorCleaning.h"
#include "levels/kit/Task.h"

namespace third_floor_cleaning {

class TerraceTask : public levelkit::Task {
public:
    using Tool = ThirdFloorCleaning::Tool;

protected:
    ThirdFloorCleaning& terrace() const { return static_cast<ThirdFloorCleaning&>(room()); }

    // The opening: `voice` 1 s after the room tap (and `secondVoice`
    // `gap` seconds after it), the popup eased up to the open scale in 1 s.
    void setVoices(const char* voice, const char* secondVoice = nullptr, float gap = 0.f);

    // How a task ends, counted from its last step.
    struct Ending {
        float popupWait;      // before the popup shrinks to 0 in 1 s
        float openTaskUntil;  // the open task goes back to 0
    };
    // The level's task end, once: the work sound stops, the held tool is
    // let go and the current tool is none; the popup waits, shrinks and
    // counts the task; the open task is released later and the room arrows
    // come back 2 s later. The room's picture and the tool's way home are
    // the task's own, done before it calls this.
    void finish(const Ending& ending);

    // `tool` slides from wherever it is to `to` in `seconds` after `wait`;
    // `then` runs on arrival.
    static void slide(const Tool& tool, engine::Vec2 to, float wait, float seconds,
                      std::function<void()> then = {});
    // A rubbing move: the sprite's opacity falls by `by`, down to 0.
    static void rub(Sprite* sprite, int by);
    // A move of the duster rubbing `dirt`: the duster stands at the finger
    // and its work sound plays; over the dirt, dirt that is left loses 3.
    // True for a move that finds the dirt already clean: the step's end.
    bool dust(Vec2 p, Sprite* dirt, const char* sound) const;

    // Loose items dragged into their own slots (pencils, table objects):
    // the pick raises the item above the popup, and the hand shows it the
    // way to `toward` once.
    void pickItem(Sprite* item, engine::Node* toward) const;
    // A drop that missed: the item goes home in 0.3 s, and `arrows` runs
    // there unless another item is in hand by then.
    void sendItemHome(Sprite* item, Vec2 home, const int& selected,
                      std::function<void()> arrows) const;
    // The hand slides from `from` to `to`, again and again (0.1 s delay).
    void handHint(engine::Vec2 from, engine::Vec2 to) const;
};

}  // namespace third_floor_cleaning
