// Level 11, the sofa: a hair dryer thins two cobwebs, a brush rubs them
// away.
#pragma once

#include "levels/cleaning/first_room_cleaning/CleaningTask.h"
#include "levels/kit/Basics.h"
#include "levels/kit/ToolLine.h"

namespace first_room_cleaning {

class SofaTask : public CleaningTask {
public:
    explicit SofaTask(Sprite* sofa) { setRoomObjects({sofa}); }

private:
    bool build() override;
    void dry();
    void brush();
    void showArrows();

    levelkit::ToolLine tools;
    levelkit::Slots<Sprite*, 2> webs;
    levelkit::Slots<Sprite*, 2> arrows;
    int webCount = 0;
};

}  // namespace first_room_cleaning
