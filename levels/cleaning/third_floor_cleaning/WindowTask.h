// Level 13, the window: after the spray the wiper wipes its dirt bar and
// fades the drops at the same time.
#pragma once

#include "levels/cleaning/third_floor_cleaning/GlassTask.h"

namespace third_floor_cleaning {

class WindowTask : public GlassTask {
public:
    explicit WindowTask(Sprite* sunLight) { setRoomObjects({sunLight}); }

private:
    bool build() override;
    void sprayingDone() override;
    void wiped() override;
    void showClean() override;
};

}  // namespace third_floor_cleaning
