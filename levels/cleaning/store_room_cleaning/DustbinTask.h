// Level 10, popup 3: seven bits of garbage lie around a dustbin; each is
// dragged onto the drop area at the top of the bin, flies up over it and
// falls in.
#pragma once

#include "levels/cleaning/store_room_cleaning/CarryTask.h"
#include "levels/kit/Basics.h"

namespace store_room_cleaning {

class DustbinTask : public CarryTask {
public:
    static constexpr int kItems = 7;
    static constexpr int kInBin = 100;  // an item's tag once it is in the bin

    DustbinTask(Frame& frame, Sprite* roomDustbin, Sprite* roomWaste);

private:
    bool build() override;
    void firstStep() override { binFunc(); }
    // DustBinFunc: the arrows on the garbage left, and the task's end once
    // all seven are in.
    void binFunc();
    void addRules();
    void throwIn(Sprite* item);

    Sprite* binMouth = nullptr;
    Sprite* roomWaste = nullptr;
    levelkit::Slots<Sprite*, kItems> garbage;
};

}  // namespace store_room_cleaning
