// The popups of level 10 whose items the finger carries (the fuel stand's
// parts, the garbage, the clothes): the item picked last follows the
// finger, numbered arrow i points at item i while it is left to do, and a
// item let go away from its target goes home.
#pragma once

#include <cstddef>
#include <functional>

#include "levels/cleaning/store_room_cleaning/StoreTask.h"
#include "levels/kit/Basics.h"

namespace store_room_cleaning {

class CarryTask : public StoreTask {
public:
    void moved(Vec2 p) override;

protected:
    using StoreTask::StoreTask;

    // Item i (1-based), or null.
    virtual Sprite* item(int i) const = 0;

    // While nothing is held, arrow i over item i unless its tag is
    // `doneTag`, and none over an item that is done. True when every item
    // is done.
    template <std::size_t N>
    bool pointAtItemsLeft(const levelkit::Slots<Sprite*, N>& items, int doneTag) const {
        bool allDone = true;
        for (int i = 1; i <= static_cast<int>(N); ++i) {
            const bool done = items[i]->getTag() == doneTag;
            allDone = allDone && done;
            if (holding) continue;
            if (!done)
                arrows().showOnce(i, items[i]->getPosition(), kArrowDelay);
            else if (arrows().isShowing(i))
                arrows().hide(i);
        }
        return allDone;
    }

    // Every item under p that rests and is not done is taken, in order:
    // `taken(i)` runs for each, and the last one follows the finger.
    template <std::size_t N>
    void takeEveryItemAt(const levelkit::Slots<Sprite*, N>& items, Vec2 p, int doneTag,
                         const std::function<void(int)>& taken) {
        for (int i = 1; i <= static_cast<int>(N); ++i) {
            Sprite* s = items[i];
            if (!s->getBoundingBox().containsPoint(p) || s->getNumberOfRunningActions() != 0 ||
                s->getTag() == doneTag)
                continue;
            holding = true;
            selectedItem = i;
            taken(i);
        }
    }

    // The held item i missed its target: it goes back to `home` (design
    // units) in `seconds`, then `then` runs; at once it takes z-order `z`,
    // the popup locks input for `lock` seconds and nothing is selected.
    void sendHome(int i, Vec2 home, float seconds, int z, float lock, std::function<void()> then);

    static constexpr float kArrowDelay = 0.2f;

    bool holding = false;
    // The item picked last (it stays named after a drop), or 0.
    int selectedItem = 0;
};

}  // namespace store_room_cleaning
