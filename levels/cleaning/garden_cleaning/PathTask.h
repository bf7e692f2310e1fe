// Level 9, the footpath: a hose that slides up and down the right edge
// washes the path, then a dryer dries three puddles.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"
#include "levels/kit/ToolLine.h"

namespace garden_cleaning {

class PathTask : public levelkit::Task {
public:
    explicit PathTask(Sprite* path) { setRoomObjects({path}); }

private:
    bool build() override;
    void hideArrows();
    void hoseMoved(Vec2 p);
    void dryerMoved();

    levelkit::ToolLine tools;
    Sprite* dirt = nullptr;
    levelkit::Slots<Sprite*, 3> puddles;
    levelkit::Slots<Sprite*, 2> water;
    Sprite* hoseWater = nullptr;
    levelkit::Slots<Sprite*, 2> arrows;
    int puddlesDried = 0;
};

}  // namespace garden_cleaning
