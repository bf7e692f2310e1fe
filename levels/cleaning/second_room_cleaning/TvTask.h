// Level 12, the TV: a spider web is brushed off it, the screen is sprayed
// with water and then wiped clean with a cloth.
#pragma once

#include "levels/cleaning/second_room_cleaning/ToolTask.h"
#include "levels/kit/RubGroup.h"

namespace second_room_cleaning {

class TvTask : public ToolTask {
public:
    explicit TvTask(Sprite* tv) { setRoomObjects({tv}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void toolMoved(int n) override;
    // What each tool's work does once it is done (ToolWork).
    void brushed(const engine::Rect&);
    void spray(const engine::Rect& box);
    void wiped(const engine::Rect&);

    Sprite* dirt = nullptr;
    Sprite* web = nullptr;
    Sprite* water = nullptr;
    levelkit::RubGroup brushing;
    levelkit::RubGroup wiping;
};

}  // namespace second_room_cleaning
