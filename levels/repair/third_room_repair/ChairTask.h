// Level 7, task 1: the chair's seat has three holes. The child drags three
// patches from the plate into their holes, then the needle onto each patch,
// which it sews around by itself along a fixed stitch path.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/repair/third_room_repair/TerraceTask.h"

namespace third_room_repair {

class ChairTask : public TerraceTask {
public:
    explicit ChairTask(Sprite* chair);

private:
    bool build() override;
    void showOpeningHint() override;

    void placePatch(int i);
    void sew(int i);
    void seamEnd();
    int firstLoosePatch() const;
    int firstUnsewnPatch() const;
    void patchHint(float delay);
    void needleHint(float delay, Vec2 from);

    levelkit::Slots<Sprite*, 3> sewnPatches;
    levelkit::Slots<Sprite*, 3> loosePatches;
    levelkit::Slots<Vec2, 3> patchStarts;
    Sprite* plate = nullptr;
    Sprite* needle = nullptr;
    int sewnCount = 0;
};

}  // namespace third_room_repair
