// Level 5, task 6: the table. The eight broken glass pieces go onto the
// plate, which leaves with them, and the new glass top is dragged onto the
// table.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace first_room_repair {

class TableTask : public levelkit::Task {
public:
    explicit TableTask(Sprite* tableObject) { setRoomObjects({tableObject}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void dropGlassOnPlate(int i);
    void fitNewGlass();
    int firstGlassInTable() const;
    void nextGlassHint();

    Sprite* backGlass = nullptr;
    levelkit::Slots<Sprite*, 8> glassPieces;
    Sprite* fixedFrontGlass = nullptr;
    Sprite* tableFrame = nullptr;
    Sprite* tablePlate = nullptr;
    Sprite* newFrontGlass = nullptr;
    int glassOnPlate = 0;
};

}  // namespace first_room_repair
