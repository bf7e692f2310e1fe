// Level 12, the carpet: two dirt layers are sucked away with a vacuum
// cleaner held below and to the left of the finger; an invisible marker
// stands for its working tip.
#pragma once

#include "levels/cleaning/second_room_cleaning/ToolTask.h"
#include "levels/kit/HitMarker.h"

namespace second_room_cleaning {

class CarpetTask : public ToolTask {
public:
    explicit CarpetTask(Sprite* carpet) { setRoomObjects({carpet}); }

private:
    bool build() override;
    void toolMoved(int n) override;
    // Works one layer the marker meets; true when the move ends the task.
    bool vacuumLayer(Sprite* layer, const Sprite* other);
    void finishCarpet(bool resetAtOnce);

    Sprite* upper = nullptr;
    Sprite* lower = nullptr;
    Sprite* arrow = nullptr;
    Sprite* vacuum = nullptr;
    levelkit::HitMarker marker;
};

}  // namespace second_room_cleaning
