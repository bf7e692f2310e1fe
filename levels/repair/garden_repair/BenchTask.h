// Level 3, the bench: three old planks go into the bin, the new plank is
// fitted twice (it comes back for the second gap), and four screws fix the
// bench in the screw-tray cycle.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/repair/garden_repair/ScrewTask.h"

namespace garden_repair {

class BenchTask : public ScrewTask {
public:
    static constexpr int kPlanks = 4;  // the fourth stays in the bench
    static constexpr int kOldPlanks = 3;
    static constexpr int kGaps = 2;
    static constexpr int kScrews = 4;

    explicit BenchTask(Sprite* benchObject);

private:
    bool build() override;
    void showOpeningHint() override;
    void allDriven() override;

    // A point of the bench itself, lowered by benchDrop, and of its tray,
    // raised by benchTrayRise (both unscaled).
    Vec2 benchPt(Vec2 design) const { return pt(design) - Vec2(0, benchDrop); }
    Vec2 trayPt(Vec2 design) const { return pt(design) + Vec2(0, benchTrayRise); }

    void binPlank(int n);
    void oldPlankHint(float delay);
    void fitPlank(int gap);
    int firstOpenGap() const;
    void plankHint();

    levelkit::Slots<Sprite*, kPlanks> benchPlanks;
    levelkit::Slots<Sprite*, kGaps> newPlankSlots;
    levelkit::Slots<bool, kGaps> gapFilled;
    levelkit::Slots<Sprite*, 2> benchBins;
    Sprite* benchBinCover = nullptr;
    Sprite* newPlank = nullptr;
    float benchDrop = 100.f;
    float benchTrayRise = 450.f;
};

}  // namespace garden_repair
