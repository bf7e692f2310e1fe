// Level 10, popup 2: the fuel stand's six parts lie around it and go onto
// their places on the stand. A part fits a place when their tags are equal;
// the two turned parts share a tag and fit either of two places.
#pragma once

#include "levels/cleaning/store_room_cleaning/CarryTask.h"
#include "levels/kit/Basics.h"

namespace store_room_cleaning {

class ShelfTask : public CarryTask {
public:
    static constexpr int kParts = 6;
    static constexpr int kPlaced = 50;  // a part's tag once it is on the stand
    static constexpr int kTaken = 100;  // a place's tag once it holds a part

    ShelfTask(Frame& frame, Sprite* roomFuelStand, Sprite* roomPart1, Sprite* roomPart2);

private:
    bool build() override;
    void firstStep() override { standFunc(); }
    // FuelStandFunc: the arrows on the loose parts, and the task's end once
    // all six are placed.
    void standFunc();
    void addRules();
    void placePart(Sprite* part, Sprite* place);

    levelkit::Slots<Sprite*, kParts> parts;
    levelkit::Slots<Sprite*, kParts> places;
    Sprite* roomParts[2] = {};
};

}  // namespace store_room_cleaning
