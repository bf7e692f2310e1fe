// Level 13, the photo frame: after the spray the cloth rubs the frame dust
// and the drops away; then a wall part slides in and the wiper wipes its
// dirt bar.
#pragma once

#include "levels/cleaning/third_floor_cleaning/GlassTask.h"

namespace third_floor_cleaning {

class PhotoFrameTask : public GlassTask {
public:
    PhotoFrameTask(Sprite* photoFrame, Sprite* wallCrack) : crack(wallCrack) {
        setRoomObjects({photoFrame});
    }

private:
    bool build() override;
    void sprayingDone() override;
    void clothDone() override;
    void showClean() override;

    Sprite* crack = nullptr;
    Sprite* wallPart = nullptr;
};

}  // namespace third_floor_cleaning
