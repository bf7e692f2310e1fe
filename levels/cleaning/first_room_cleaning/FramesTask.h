// Level 11, the photo frames: a brush lowers the dust of four frames, a
// spray wets each, and a cloth wipes dust and water away.
#pragma once

#include "levels/cleaning/first_room_cleaning/CleaningTask.h"
#include "levels/kit/Basics.h"
#include "levels/kit/ToolLine.h"

namespace first_room_cleaning {

class FramesTask : public CleaningTask {
public:
    static constexpr int kFrames = 4;

    explicit FramesTask(Sprite* frames) { setRoomObjects({frames}); }

private:
    bool build() override;
    void brush();
    void spray();
    void wipe();
    void showArrows();

    levelkit::ToolLine tools;
    levelkit::Slots<Sprite*, kFrames> dust;
    levelkit::Slots<Sprite*, kFrames> water;
    levelkit::Slots<Sprite*, kFrames> arrows;
    int dustCount = 0;
    int sprayCount = 0;
};

}  // namespace first_room_cleaning
