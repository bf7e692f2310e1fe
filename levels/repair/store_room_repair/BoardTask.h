// Level 4, task 2: the electric board. The two cracked chips are tapped out
// of the board, three new chips go each onto its own place, and the
// soldering tool traces four points over each new chip.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace engine {
class ParticleSystem;
}

namespace store_room_repair {

class BoardTask : public levelkit::Task {
public:
    BoardTask(Sprite* boardObject, Sprite* boardDust) : dust(boardDust) {
        setRoomObjects({boardObject});
    }

    // The board's room object is tapped in a fixed rectangle, not in its
    // picture's box.
    bool roomHit(Vec2 p) const override;

private:
    bool build() override;
    void knockOut(int chip);
    void fitChip(int chip);
    void solder(int slot);
    void boardMended();

    Sprite* dust;
    levelkit::Slots<Sprite*, 2> crackedChips;
    levelkit::Slots<Sprite*, 2> chipArrows;
    levelkit::Slots<Sprite*, 3> chipSlots;
    levelkit::Slots<Sprite*, 3> newChips;
    Sprite* solderingTool = nullptr;
    engine::ParticleSystem* smoke = nullptr;
};

}  // namespace store_room_repair
