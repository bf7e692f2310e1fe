// Level 4, task 5: the water heater. The child rubs the pipe with a finger:
// three rubs turn the broken pipe loose, it flies off and comes back new,
// three more screw it in, and the water stops. Nothing is dragged here:
// every move of the finger over the pipe counts (a move rule; the room's
// route hands the open popup every move).
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace store_room_repair {

class HeaterTask : public levelkit::Task {
public:
    HeaterTask(Sprite* heaterObject, Sprite* drop1, Sprite* drop2) {
        setRoomObjects({heaterObject});
        roomDrops[1] = drop1;
        roomDrops[2] = drop2;
    }

    // The popup opens with its voice, and the water's loop starts.
    void open() override;

    int rubs() const { return pipeRubs; }

private:
    bool build() override;
    void showOpeningHint() override;
    // A move of the finger while the popup is open.
    void rub(Vec2 p);
    void throwOut();
    void mended();

    Sprite* heaterWater = nullptr;
    Sprite* pipe = nullptr;
    levelkit::Slots<Sprite*, 2> drops;
    levelkit::Slots<Sprite*, 2> roomDrops;
    int pipeRubs = 0;
    unsigned waterId = 0;
};

}  // namespace store_room_repair
