// Level 3, the fountain: the shovel scoops cement from the middle heap and
// spreads it over the crack by rubbing, the swan goes back onto the cement,
// and a tap on the swan starts the water.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/repair/garden_repair/GardenTask.h"

namespace garden_repair {

class FountainTask : public GardenTask {
public:
    explicit FountainTask(Sprite* fountainObject);

private:
    bool build() override;
    void showOpeningHint() override;
    void completed() override;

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
