// Level 8, task 3: the car. The bonnet is opened, oil is poured from a can
// into the engine and the bonnet is closed.
#pragma once

#include "levels/repair/garage_repair/GarageTask.h"

namespace garage_repair {

class CarTask : public GarageTask {
public:
    explicit CarTask(Sprite* car) { setRoomObjects({car}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void showRepaired() override;
    void openBonnet();
    void pour();
    void closeBonnet();
    void canHint(float delay);

    Sprite* openBonnetPicture = nullptr;
    Sprite* closedBonnet = nullptr;
    Sprite* oilCan = nullptr;
};

}  // namespace garage_repair
