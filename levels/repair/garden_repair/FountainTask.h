// Level 3, the fountain: the shovel scoops cement from the middle heap and
// spreads it over the crack by rubbing, the swan goes back onto the cement,
// and a tap on the swan starts the water.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace garden_repair {

class FountainTask : public levelkit::Task {
public:
    explicit FountainTask(Sprite* fountainObject);

private:
    bool build() override;
    void showOpeningHint() override;

    void scoop();
    void spread();
    void setSwan();
    void swanTap();

    Sprite* cementPatch = nullptr;
    Sprite* fountainWater = nullptr;
    Sprite* swan = nullptr;
    levelkit::Slots<Sprite*, 3> cementHeap;
    Sprite* shovel = nullptr;
};

}  // namespace garden_repair
