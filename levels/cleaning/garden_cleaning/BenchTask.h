// Level 9, the bench: oil cleaner on both stains, water sprayed on them, the
// wet stains brushed into foam, foam and stains wiped away.
#pragma once

#include "levels/cleaning/garden_cleaning/GardenTask.h"
#include "levels/kit/Basics.h"

namespace garden_cleaning {

class BenchTask : public GardenTask {
public:
    static constexpr int kFoams = 12;

    explicit BenchTask(Sprite* bench) { setRoomObjects({bench}); }

private:
    bool build() override;
    bool roomHit(Vec2 p) const override;
    void showOpeningHint() override;
    void completed() override;

    void pour(int i);
    void spray(int i);
    void brush();
    void wipe();
    // Works foam sprite f of one side with the brush; true when it was
    // worked (raised or marked).
    bool raiseFoam(Sprite* foam, int& count);

    levelkit::Slots<Sprite*, 2> stains;
    Sprite* oilDrop = nullptr;
    levelkit::Slots<Sprite*, 2> water;
    levelkit::Slots<Sprite*, 2> oilMarks;
    levelkit::Slots<Sprite*, kFoams> foamLeft;
    levelkit::Slots<Sprite*, kFoams> foamRight;
    int sprayCount = 0;
    int leftFoamCount = 0;
    int rightFoamCount = 0;
};

}  // namespace garden_cleaning
