// Level 8, task 5: the ceiling lamp. The broken bulb is unscrewed by rubbing
// it (four turns down) and dragged onto the plate, which carries it away and
// brings a new one; the new bulb goes into the socket, is screwed in (four
// turns up) and lights.
#pragma once

#include "levels/repair/garage_repair/GarageTask.h"

namespace garage_repair {

class LampTask : public GarageTask {
public:
    explicit LampTask(Sprite* lamp) { setRoomObjects({lamp}); }

    void open() override;

private:
    // Turning the bulb: every move over it while it is still is a turn of
    // `dy` (unscaled), unless it already stands at `stopY`; the turn that
    // brings the turn counter to `lastTurn` ends the step.
    struct Turning {
        float dy;
        float stopY;
        int lastTurn;
        void (LampTask::*done)();  // what the last turn does
    };

    bool build() override;
    void showOpeningHint() override;
    void showRepaired() override;
    void turn(Vec2 p, const Turning& turning);
    void unscrewed();
    void screwedIn();
    void oldBulbOnPlate();
    void newBulbInSocket();
    void toPlateHint(float delay);
    void toSocketHint(float delay);
    void rubHint();

    Sprite* bulb = nullptr;
    Sprite* plate = nullptr;
    Sprite* plateBulb = nullptr;
    levelkit::StepRule* unscrewing = nullptr;
    levelkit::StepRule* oldBulbDrag = nullptr;
    levelkit::StepRule* screwing = nullptr;
    int turns = 0;
};

}  // namespace garage_repair
