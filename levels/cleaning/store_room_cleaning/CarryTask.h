// The popups of level 10 whose items the finger carries (the fuel stand's
// parts, the garbage, the clothes), on the kit's step rules: an item picked
// follows the finger, its drop is tested at the touch end, numbered arrow i
// points at item i while it is left to do, and an item let go away from its
// target goes home.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "levels/cleaning/store_room_cleaning/StoreTask.h"
#include "levels/kit/Basics.h"
#include "levels/kit/StepRule.h"

namespace store_room_cleaning {

class CarryTask : public StoreTask {
protected:
    using StoreTask::StoreTask;

    template <std::size_t N>
    static std::vector<engine::Node*> pieces(const levelkit::Slots<Sprite*, N>& items) {
        return {items.begin(), items.end()};
    }

    // While nothing is held, arrow i over item i unless its tag is
    // `doneTag`, and none over an item that is done. True when every item
    // is done.
    template <std::size_t N>
    bool pointAtItemsLeft(const levelkit::Slots<Sprite*, N>& items, int doneTag) const {
        bool allDone = true;
        for (int i = 1; i <= static_cast<int>(N); ++i) {
            const bool done = items[i]->getTag() == doneTag;
            allDone = allDone && done;
            if (held.isDragging()) continue;
            if (!done)
                arrows().showOnce(i, items[i]->getPosition(), kArrowDelay);
            else if (arrows().isShowing(i))
                arrows().hide(i);
        }
        return allDone;
    }

    // How a missed item goes home: in `seconds`, then `then` runs; at once
    // it takes z-order `z` and the popup locks input for `lock` seconds.
    struct HomeTrip {
        float seconds;
        int z;
        float lock;
        std::function<void()> then;
    };
    // The drag rule that takes every item under the finger that rests and
    // is not done (tag `doneTag`), each with its picked action and
    // "tap.mp3" after it; the last one follows the finger.
    template <std::size_t N>
    levelkit::StepRule& takeEvery(const levelkit::Slots<Sprite*, N>& items, int doneTag) {
        const levelkit::Slots<Sprite*, N>* all = &items;
        return drag(0, pieces(items))
            .every()
            .idle()
            .when([all, doneTag](int i) { return (*all)[i]->getTag() != doneTag; })
            .keepHint()
            .pickSound(levelkit::PickSound::Last);
    }

    // The drop of `rule` is tested at the touch end; an item i that misses
    // goes back to `home(i)` (design units) as `trip` says, and `missed(i)`
    // runs after.
    template <std::size_t N>
    levelkit::StepRule& homeOnMiss(levelkit::StepRule& rule,
                                   const levelkit::Slots<Sprite*, N>& items,
                                   std::function<Vec2(int)> home, const HomeTrip& trip,
                                   std::function<void(int)> missed = {}) {
        const levelkit::Slots<Sprite*, N>* all = &items;
        return rule.dropOnRelease().stays().missed([this, all, home, trip, missed](int i) {
            sendHome((*all)[i], home(i), trip);
            if (missed) missed(i);
        });
    }

    void sendHome(Sprite* item, Vec2 home, const HomeTrip& trip);

    static constexpr float kArrowDelay = 0.2f;
};

}  // namespace store_room_cleaning
