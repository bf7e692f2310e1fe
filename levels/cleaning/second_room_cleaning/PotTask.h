// Level 12, the pot: the dirt below it is sprayed with water, dusted down
// to half and then sponged away.
#pragma once

#include "levels/cleaning/second_room_cleaning/ToolTask.h"
#include "levels/kit/RubGroup.h"

namespace second_room_cleaning {

class PotTask : public ToolTask {
public:
    explicit PotTask(Sprite* pot) { setRoomObjects({pot}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void toolMoved(int n) override;
    // What each tool's work does once it is done (ToolWork).
    void spray(const engine::Rect& box);
    void dusted(const engine::Rect&);
    void sponged(const engine::Rect&);

    Sprite* dust = nullptr;
    Sprite* water = nullptr;
    levelkit::RubGroup dusting;
    levelkit::RubGroup sponging;
};

}  // namespace second_room_cleaning
