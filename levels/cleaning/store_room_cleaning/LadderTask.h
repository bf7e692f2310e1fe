// Level 10, popup 1: three dirt patches on a ladder, cleaned in four tool
// steps (water spray, liquid bottle, brush, wiper). Each patch carries a
// step tag naming the tool it waits for; a tool works only on the patches
// that wait for it.
#pragma once

#include "levels/cleaning/store_room_cleaning/ToolTask.h"
#include "levels/kit/Basics.h"

namespace store_room_cleaning {

class LadderTask : public ToolTask {
public:
    static constexpr int kPatches = 3;
    static constexpr int kFoam = 15;
    // A patch's step tags: what it waits for.
    enum StepTag : int {
        kClean = 96,
        kWantsBrush = 97,
        kWantsWiper = 98,
        kWantsSoap = 99,
        kWantsWater = 100
    };

    LadderTask(Frame& frame, Sprite* roomLadder);

    // The tag the tool t works on (0 for no tool of the box).
    static int expectedTag(int t);

private:
    bool build() override;
    void stepFunc() override;
    void toolTaken(int t) override;
    void spray(Vec2 p) override;
    void squeeze(Vec2 p) override;
    void brush(Vec2 p) override;
    void wipe(Vec2 p) override;
    bool allTagged(int tag) const;
    void foamBy(int patch, int delta);

    levelkit::Slots<Sprite*, kPatches> dirt;
    levelkit::Slots<Sprite*, kPatches> water;
    levelkit::Slots<Sprite*, kPatches> soapLayer;
    levelkit::Slots<Sprite*, kFoam> foam;
};

}  // namespace store_room_cleaning
