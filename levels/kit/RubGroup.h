// Rubbing: dirt, water, soap and foam are sprites whose opacity changes by a
// fixed step on every touch move in which the tool's box meets them. A group
// holds the sprites one tool works in one step and says when they are all
// done.
//
// Removing (dirt, water): while a sprite's opacity is above the threshold
// it falls by the step; the first hitting move that finds it at or below
// the threshold sets it to the end opacity (0) and it is done.
// Applying (soap, foam): while it is at or below the threshold it rises by
// the step; the first hitting move that finds it above sets it to the end
// opacity (255) and it is done.
//
// So "above 5 subtract 10, else 0" from 255 takes 25 moves down to 5 and a
// 26th that clears it; "above 249 set 255, else add 50" from 0 takes six.
#pragma once

#include <functional>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Types.h"

namespace levelkit {

struct Rub {
    enum class Take { Every, First };

    int step = 10;
    bool removes = true;
    int threshold = 5;
    int endOpacity = 0;
    // Every sprite the tool meets in a move, or only the first not done.
    Take take = Take::Every;
    // A sprite that is done goes to scale 0.
    bool spendWhenDone = false;

    static Rub removing(int step, int threshold, Take take = Take::Every) {
        return {step, true, threshold, 0, take, false};
    }
    static Rub applying(int step, int threshold, Take take = Take::Every) {
        return {step, false, threshold, 255, take, false};
    }
};

class RubGroup {
public:
    RubGroup() = default;
    RubGroup(std::vector<engine::Sprite*> sprites, Rub rule);

    void reset(std::vector<engine::Sprite*> sprites, Rub rule);

    // One move of the tool whose working box is `tool`. True only for the
    // move that brings the last sprite of the group to its end.
    bool rub(const engine::Rect& tool);

    bool isDone() const { return !sprites_.empty() && done_ == count(); }
    bool isDone(int i) const;  // sprite i, 1-based
    int doneCount() const { return done_; }
    int count() const { return static_cast<int>(sprites_.size()); }
    engine::Sprite* sprite(int i) const;
    const Rub& rule() const { return rule_; }

    // A sprite that changes with sprite i: by `delta` (clamped to 0..255)
    // on every move that works sprite i without finishing it (water that
    // fades with its dirt, foam that rises as its water falls). What it
    // becomes when sprite i is done is onDone's to say.
    void addFollower(int i, engine::Sprite* follower, int delta);

    // Runs when sprite i (1-based) is done, before rub() returns.
    std::function<void(int)> onDone;

private:
    // Works sprite i once; true when that made it done.
    bool work(int i);

    std::vector<engine::Sprite*> sprites_;
    std::vector<bool> spriteDone_;
    struct Follower {
        int lead;
        engine::Sprite* sprite;
        int delta;
    };
    std::vector<Follower> followers_;
    Rub rule_;
    int done_ = 0;
    bool reported_ = false;
};

}  // namespace levelkit
