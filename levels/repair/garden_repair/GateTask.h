// Level 3, the gate: the fallen gate goes into the bin, the new gate (which
// slides in once the bins have gone) onto its hinge, and six screws fix it
// in the screw-tray cycle.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/repair/garden_repair/ScrewTask.h"

namespace garden_repair {

class GateTask : public ScrewTask {
public:
    static constexpr int kScrews = 6;

    // The gate in the garden and its upper piece, whose box is the tap area.
    GateTask(Sprite* gateObject, Sprite* gateOverlay);

private:
    bool build() override;
    void showOpeningHint() override;
    void completed() override;
    void allDriven() override;

    void binGate();
    void fitGate();

    Sprite* gateObject_ = nullptr;
    levelkit::Slots<Sprite*, 2> gateBins;
    Sprite* gateBinCover = nullptr;
    Sprite* newGateSlot = nullptr;
    Sprite* newGate = nullptr;
    Sprite* brokenGate = nullptr;
};

}  // namespace garden_repair
