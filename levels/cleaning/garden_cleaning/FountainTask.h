// Level 9, the fountain: water sprayed on six dirt patches, then sponged
// away.
#pragma once

#include "levels/cleaning/garden_cleaning/GardenTask.h"
#include "levels/kit/Basics.h"
#include "levels/kit/RubGroup.h"

namespace garden_cleaning {

class FountainTask : public GardenTask {
public:
    static constexpr int kPatches = 6;

    explicit FountainTask(Sprite* fountain) { setRoomObjects({fountain}); }

private:
    bool build() override;
    bool roomHit(Vec2 p) const override;
    void showOpeningHint() override;
    void completed() override;
    void spray(int i);

    levelkit::Slots<Sprite*, kPatches> dirt;
    levelkit::Slots<Sprite*, kPatches> water;
    levelkit::RubGroup sponging;
    int sprayCount = 0;
};

}  // namespace garden_cleaning
