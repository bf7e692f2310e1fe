// Level 12, the wall and its clock: water is sprayed on five dirt spots,
// brushed into foam and wiped away with the dirt; then the clock is brushed
// clean. Arrows over the spots show where to work.
#pragma once

#include "levels/cleaning/second_room_cleaning/ToolTask.h"
#include "levels/kit/RubGroup.h"

namespace second_room_cleaning {

class WallTask : public ToolTask {
public:
    static constexpr int kSpots = 5;

    // The task opens from the clock only; the dirty wall is the picture its
    // end takes away.
    WallTask(Sprite* clock, Sprite* wallPaint) : wallPaint(wallPaint) { setRoomObjects({clock}); }

private:
    bool build() override;
    void completed() override;
    void toolMoved(int n) override;
    // What each tool's work does once it is done (ToolWork).
    void sprayOnSpot(const engine::Rect& box);
    void foamed(const engine::Rect&);
    void wiped(const engine::Rect&);
    void clockBrushed(const engine::Rect&);
    void spraySpot(int i);
    void showArrowsAgain();

    int sprayedSpots = 0;
    int foamedSpots = 0;
    int wipedSpots = 0;
    Sprite* wallPaint = nullptr;
    Sprite* clockDirt = nullptr;
    levelkit::Slots<Sprite*, kSpots> dirt;
    levelkit::Slots<Sprite*, kSpots> water;
    levelkit::Slots<Sprite*, kSpots> foam;
    levelkit::Slots<Sprite*, kSpots> arrows;
    levelkit::RubGroup foaming;
    levelkit::RubGroup wiping;
    levelkit::RubGroup clockBrushing;
};

}  // namespace second_room_cleaning
