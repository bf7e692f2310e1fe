// Level 4, task 6: the washing machine. The five pieces of the broken door
// glass go onto the plate, which carries them off; a new glass slides in
// and is dragged onto the door.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace store_room_repair {

class WasherTask : public levelkit::Task {
public:
    explicit WasherTask(Sprite* washerObject) { setRoomObjects({washerObject}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void pieceOnPlate(int piece);
    void fitGlass();

    Sprite* fullGlass = nullptr;
    Sprite* newGlass = nullptr;
    Sprite* plate = nullptr;
    levelkit::Slots<Sprite*, 5> glassPieces;
    Sprite* handle = nullptr;
    int piecesOnPlate = 0;
};

}  // namespace store_room_repair
