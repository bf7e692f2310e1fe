// Level 9, the garbage: ten pieces dragged one by one into a dustbin.
#pragma once

#include "levels/cleaning/garden_cleaning/GardenTask.h"
#include "levels/kit/Basics.h"

namespace garden_cleaning {

class GarbageTask : public GardenTask {
public:
    static constexpr int kItems = 10;

    explicit GarbageTask(Sprite* garbage) { setRoomObjects({garbage}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void completed() override;
    void bin(int i);

    levelkit::Slots<Sprite*, kItems> items;
    int binned = 0;
};

}  // namespace garden_cleaning
