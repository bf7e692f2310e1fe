// Level 9, the bench: oil cleaner on both stains, water sprayed on them, the
// wet stains brushed into foam, foam and stains wiped away.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"
#include "levels/kit/ToolLine.h"

namespace garden_cleaning {

class BenchTask : public levelkit::Task {
public:
    static constexpr int kFoams = 12;

    explicit BenchTask(Sprite* bench) { setRoomObjects({bench}); }

private:
    bool build() override;
    void showOpeningHint() override;

    // The first stain under tool n whose mark (the oil mark or the water)
    // shows `due`, or 0.
    int stainUnder(int n, const levelkit::Slots<Sprite*, 2>& marks, int due) const;
    void pour(int i);
    void spray(int i);
    void brush();
    void wipe();
    // Works foam sprite f of one side with the brush; true when it was
    // worked (raised or marked).
    bool raiseFoam(Sprite* foam, int& count);

    levelkit::ToolLine tools;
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
