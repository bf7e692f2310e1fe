// Level 10, popup 5: five dirty clothes in front of a washing machine go
// into a basket one by one, in the order the hand shows (cloth 5 first,
// cloth 1 last); then a tap on the open door closes it and ends the task.
#pragma once

#include "levels/cleaning/store_room_cleaning/CarryTask.h"
#include "levels/kit/Basics.h"

namespace store_room_cleaning {

class WasherTask : public CarryTask {
public:
    static constexpr int kClothes = 5;
    static constexpr int kInBasket = 100;  // a cloth's tag once it is in the basket

    WasherTask(Frame& frame, Sprite* roomWasher, Sprite* roomClothes);

private:
    bool build() override;
    void firstStep() override { washerFunc(); }
    // WashingMechineFunc: the hand from the next cloth to the basket, the
    // door prompt once all five are in, and the task's end after the door
    // has closed.
    void washerFunc();
    void addRules();
    void putInBasket(Sprite* cloth);
    void closeDoor();

    Sprite* roomClothes = nullptr;
    Sprite* basketBack = nullptr;
    Sprite* basketFront = nullptr;
    Sprite* door = nullptr;
    levelkit::Slots<Sprite*, kClothes> clothes;
    // The cloth the hand points at (the one that can be taken), or 0 while
    // a missed one is on its way home.
    int dueCloth = 0;
    bool doorPrompt = false;
    bool doorClosed = false;
};

}  // namespace store_room_cleaning
