// Level 8, task 1: the skateboard. Two wheels go onto the board, then two
// nails, which the hammer drives in, then two screws, which the screwdriver
// tightens. A plate slides in with the nails and again with the screws.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/repair/garage_repair/GarageTask.h"

namespace garage_repair {

class SkateboardTask : public GarageTask {
public:
    explicit SkateboardTask(Sprite* skateboard) { setRoomObjects({skateboard}); }

private:
    using Pair = levelkit::Slots<Sprite*, 2>;

    bool build() override;
    void showOpeningHint() override;
    void showRepaired() override;

    void fitWheel(int i);
    void placeNail(int i);
    void strike(int nail);
    void placeScrew(int i);
    void drive(int screw);
    void startNails();
    void startHammer();
    void startScrews();
    void startScrewdriver();

    void wheelHint();
    void nailHint(bool fromRest);
    void hammerHint(float delay);
    void screwHint();
    void screwdriverHint(float delay);

    Pair looseWheels, fittedWheels, fittedScrews, fittedNails, looseScrews, looseNails;
    Sprite* hammer = nullptr;
    Sprite* screwdriver = nullptr;
    Sprite* plate = nullptr;
};

}  // namespace garage_repair
