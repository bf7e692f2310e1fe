// Level 13, the chair: the duster rubs the dust off the chair.
#pragma once

#include "levels/cleaning/third_floor_cleaning/TerraceTask.h"

namespace third_floor_cleaning {

class ChairTask : public TerraceTask {
public:
    explicit ChairTask(Sprite* chair) { setRoomObjects({chair}); }

    void began(Vec2 p) override;
    void moved(Vec2 p) override;
    void ended(Vec2 p) override;

private:
    bool build() override;
    void showOpeningHint() override;

    Sprite* dirt = nullptr;
};

}  // namespace third_floor_cleaning
