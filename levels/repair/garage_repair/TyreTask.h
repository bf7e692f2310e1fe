// Level 8, task 6: the tyre. The child spins the wheel until its valve lines
// up with the pump's hose, switches the air pump on (the gauge rises, the
// inner tube swells) and switches it off.
#pragma once

#include "levels/repair/garage_repair/GarageTask.h"

namespace garage_repair {

class TyreTask : public GarageTask {
public:
    explicit TyreTask(Sprite* tyre) { setRoomObjects({tyre}); }

    void open() override;

private:
    // The finger's direction about the tyre's centre, in degrees clockwise
    // from straight below (-180 to 180), for a touch in the level's space.
    double fingerAngle(Vec2 touch) const;
    // Whether the valve stands in the hose's box, both in the popup's space.
    bool valveLinedUp() const;
    bool build() override;
    void showOpeningHint() override;
    void showRepaired() override;
    void spin(Vec2 p);
    void lineUp();
    void pumpOn();
    void pumpOff();
    // A point of the level's space in the popup's own: the same point while
    // the popup is open, whether or not the banner squeezes the level.
    Vec2 inPopup(Vec2 levelPoint) const;

    Sprite* tyre = nullptr;
    Sprite* innerTube = nullptr;
    Sprite* spinMarker = nullptr;
    Sprite* needle = nullptr;
    Sprite* switchOn = nullptr;
    Sprite* switchOff = nullptr;
    Sprite* switchArea = nullptr;
    Sprite* valve = nullptr;
    Sprite* valveTarget = nullptr;
    levelkit::StepRule* spinning = nullptr;
    int previousAngle = 0;  // whole degrees
    // Set when the valve lines up: the spin takes no more touches, so its
    // end runs once even while the tyre turns back.
    bool spun = false;
};

}  // namespace garage_repair
