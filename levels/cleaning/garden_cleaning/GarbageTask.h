// Level 9, the garbage: ten pieces dragged one by one into a dustbin.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace garden_cleaning {

class GarbageTask : public levelkit::Task {
public:
    static constexpr int kItems = 10;

    explicit GarbageTask(Sprite* garbage) { setRoomObjects({garbage}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void bin(int i);

    levelkit::Slots<Sprite*, kItems> items;
    int binned = 0;
};

}  // namespace garden_cleaning
