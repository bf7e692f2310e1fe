// Level 7, task 4: the telescope has lost three parts. The child puts them
// onto the stand strictly in order, each only onto its own place.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/repair/third_room_repair/TerraceTask.h"

namespace third_room_repair {

class TelescopeTask : public TerraceTask {
public:
    explicit TelescopeTask(Sprite* telescope);

    // The part to place next: 1 to 3, 4 once the telescope is whole.
    int nextPart() const { return next_; }

private:
    bool build() override;
    void showOpeningHint() override;
    void placePart(int n);
    void partHint(float delay);

    levelkit::Slots<Sprite*, 3> parts;
    levelkit::Slots<Sprite*, 3> places;
    levelkit::Slots<Vec2, 3> partStarts;
    int next_ = 1;
};

}  // namespace third_room_repair
