// Level 11, the coffee table: the cup into the bin, cleaning liquid on the
// coffee stain, the liquid brushed into foam, stain and foam wiped away.
#pragma once

#include "levels/cleaning/first_room_cleaning/CleaningTask.h"
#include "levels/kit/Basics.h"
#include "levels/kit/ToolLine.h"

namespace first_room_cleaning {

class TableTask : public CleaningTask {
public:
    static constexpr int kFoams = 17;

    explicit TableTask(Sprite* table) { setRoomObjects({table}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void cupHint(float delay);
    void binCup();
    void pour();
    void brush();
    void wipe();

    levelkit::ToolLine tools;
    Sprite* glassDust = nullptr;
    Sprite* stain = nullptr;
    Sprite* liquid = nullptr;
    Sprite* bin = nullptr;
    Sprite* cup = nullptr;
    levelkit::Slots<Sprite*, kFoams> foam;
    Sprite* arrow = nullptr;
    int foamCount = 0;
};

}  // namespace first_room_cleaning
