// Level 4, task 1: the ladder. Two new steps go from the box into the two
// empty rungs, then the hammer nails each fitted step.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace store_room_repair {

class LadderTask : public levelkit::Task {
public:
    explicit LadderTask(Sprite* ladderObject) { setRoomObjects({ladderObject}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void fitStep(int step, int rung);
    void strike(int rung);
    bool rungIsEmpty(int rung) const;

    levelkit::Slots<Sprite*, 2> ladderBoxes;
    levelkit::Slots<Sprite*, 2> fittedSteps;
    levelkit::Slots<Sprite*, 2> newSteps;
    levelkit::Slots<Sprite*, 2> stepHints;
    Sprite* hammer = nullptr;
};

}  // namespace store_room_repair
