// Level 12: the second living room, dirty. Six objects are cleaned in their
// task popups (pot, photo frame, TV, wall and clock, sofa, carpet); in the
// room itself eight dust pieces go into a pair of bins, which opens the
// carpet's task. After the sixth task the in-level panel completes the
// level.
//
// The room and the dust are here; each task is a class of its own in
// second_room_cleaning/.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/kit/TaskRoom.h"

class SecondRoomCleaning : public levelkit::LevelScene<SecondRoomCleaning, 12, levelkit::TaskRoom> {
public:
    static constexpr int kDust = 8;

    SecondRoomCleaning() = default;

private:
    bool buildRoom() override;
    void buildDustAndBins();
    void touchMoved(Vec2 p) override;
    void touchEnded(Vec2 p) override;
    // A popup that opened over a dust piece still held.
    levelkit::Task* openOverHeldDust() const;

    void binDust(int j);
    void bins(bool pulse);

    int dustBinned = 0;
    levelkit::Slots<Sprite*, kDust> dust;
    levelkit::Slots<Sprite*, kDust> dustArrows;
    levelkit::Slots<bool, kDust> binned;
    levelkit::Slots<Sprite*, 2> binParts;
    Sprite* carpetArrow = nullptr;
};
