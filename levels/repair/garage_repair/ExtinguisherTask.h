// Level 8, task 2: the fire extinguisher. The hose handle is joined to the
// valve, then the valve knob is tapped four times.
#pragma once

#include "levels/repair/garage_repair/GarageTask.h"

namespace garage_repair {

class ExtinguisherTask : public GarageTask {
public:
    explicit ExtinguisherTask(Sprite* extinguisher) { setRoomObjects({extinguisher}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void showRepaired() override;
    void joinHandle();
    void tapKnob();
    void knobHint();

    Sprite* handle = nullptr;
    Sprite* knob = nullptr;
    int knobTaps = 0;
};

}  // namespace garage_repair
