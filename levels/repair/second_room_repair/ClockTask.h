// Level 6, task 4: the broken wall clock. The child takes the glass off onto
// the plate, moves the three fallen hands onto the plate and back onto the
// face (in any order), puts the glass back and, once the clock shows its
// back, drops a new battery in; the clock turns round and starts to tick.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/repair/second_room_repair/LivingRoomTask.h"

namespace second_room_repair {

class ClockTask : public LivingRoomTask {
public:
    static constexpr int kPieces = 3;

    explicit ClockTask(Sprite* clock);

private:
    bool build() override;
    void completed() override;

    void glassOff();
    void pieceOnPlate(int k);
    void pieceBack(int k);
    void glassBack();
    void batteryIn();
    void clockRuns();

    // The lowest-numbered sprite of `group` not yet dropped; 0 when none.
    static int firstToMove(const levelkit::Slots<Sprite*, kPieces>& group);
    void pieceHint(float delay);
    void platePieceHint(float delay);
    void glassHint(float delay);

    Sprite* face = nullptr;
    Sprite* glass = nullptr;
    Sprite* plate = nullptr;
    Sprite* plateGlass = nullptr;
    Sprite* back = nullptr;
    Sprite* batterySlot = nullptr;
    Sprite* battery = nullptr;
    levelkit::Slots<Sprite*, kPieces> pieces;
    levelkit::Slots<Sprite*, kPieces> platePieces;
};

}  // namespace second_room_repair
