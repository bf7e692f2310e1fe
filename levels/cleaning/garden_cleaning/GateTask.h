// Level 9, the gate: its dust rubbed off in three steps, brush, dryer and
// cloth, each taking it down by a third.
#pragma once

#include "levels/cleaning/garden_cleaning/GardenTask.h"
#include "levels/kit/RubGroup.h"

namespace garden_cleaning {

class GateTask : public GardenTask {
public:
    static constexpr int kTools = 3;

    explicit GateTask(Sprite* gate) { setRoomObjects({gate}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void completed() override;
    void rubbed(int n);

    Sprite* dust = nullptr;
    levelkit::RubGroup rubs[kTools];
};

}  // namespace garden_cleaning
