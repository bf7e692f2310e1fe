// Level 3, the fence: five sticks go one after another into their outlines
// on the fence, then two nails into their holes, and the hammer strikes
// each nail in.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace garden_repair {

class FenceTask : public levelkit::Task {
public:
    static constexpr int kSticks = 5;
    static constexpr int kNails = 2;

    explicit FenceTask(Sprite* fenceObject);

    // The stick now in play, 1 to 5.
    int stickInPlay() const { return fenceStick; }

private:
    bool build() override;
    void showOpeningHint() override;

    void placeStick(int n);
    void stickInSlot();
    void placeNail(int nail, int slot);
    void strike(int slot);
    int firstUnstruckSlot() const;
    void hammerHint(float delay, Vec2 from);

    levelkit::Slots<Sprite*, kSticks> stickSlots;
    levelkit::Slots<Sprite*, kSticks> sticks;
    levelkit::Slots<bool, kSticks> stickPlaced;
    levelkit::Slots<Sprite*, kNails> holeNails;
    levelkit::Slots<Sprite*, kNails> trayNails;
    Sprite* fencePlate = nullptr;
    Sprite* hammer = nullptr;
    int fenceStick = 1;
};

}  // namespace garden_repair
