// Level 9, the fountain: water sprayed on six dirt patches, then sponged
// away.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/RubGroup.h"
#include "levels/kit/Task.h"
#include "levels/kit/ToolLine.h"

namespace garden_cleaning {

class FountainTask : public levelkit::Task {
public:
    static constexpr int kPatches = 6;

    explicit FountainTask(Sprite* fountain) { setRoomObjects({fountain}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void spray(int i);

    levelkit::ToolLine tools;
    levelkit::Slots<Sprite*, kPatches> dirt;
    levelkit::Slots<Sprite*, kPatches> water;
    levelkit::RubGroup sponging;
    int sprayCount = 0;
};

}  // namespace garden_cleaning
