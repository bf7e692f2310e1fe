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
    // The board is tapped in a fixed rectangle over its cover, not in its
    // picture's box.
    BoardTask(Sprite* boardObject, Sprite* boardDust) : dust(boardDust) {
        setRoomObjects({boardObject});
        setTapArea({471, 442, 101, 110});
    }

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
