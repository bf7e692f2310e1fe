// Level 13, the chair: the duster rubs the dust off the chair.
#pragma once

#include "levels/cleaning/third_floor_cleaning/TerraceTask.h"

namespace third_floor_cleaning {

class ChairTask : public TerraceTask {
public:
    explicit ChairTask(Sprite* chair) { setRoomObjects({chair}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void addRules();
    void cleaned();
    void dusterBack();

    Sprite* dirt = nullptr;
};

}  // namespace third_floor_cleaning
