// Level 9, the fallen leaves: a rake hooks 18 leaves one by one into a
// white circle, a broom sweeps the heap up and carries it into a bin.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/HitMarker.h"
#include "levels/kit/Task.h"
#include "levels/kit/ToolLine.h"

namespace garden_cleaning {

class LeavesTask : public levelkit::Task {
public:
    static constexpr int kLeaves = 21;
    static constexpr int kToCarry = 18;

    explicit LeavesTask(Sprite* leavesObject) { setRoomObjects({leavesObject}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void rakeMoved(Vec2 p);
    void broomMoved(Vec2 p);
    void broomLetGo();
    void hook(int i);
    void dropLeaf();

    levelkit::ToolLine tools;
    Sprite* popupBg = nullptr;
    Sprite* circle = nullptr;
    Sprite* dropTarget = nullptr;
    levelkit::Slots<Sprite*, kLeaves> leaves;
    levelkit::Slots<Sprite*, 2> bins;
    Sprite* heap = nullptr;
    levelkit::HitMarker rakeTip;
    bool carrying = false;  // a leaf on the rake, or the heap on the broom
    int carriedLeaf = 0;
    int leavesCarried = 0;
};

}  // namespace garden_cleaning
