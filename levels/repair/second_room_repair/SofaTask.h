// Level 6, task 2: the flat sofa. The child taps the pump's handle five
// times; each stroke pumps air into the sofa, which grows picture by
// picture. The level's only task without dragging and without a burst.
#pragma once

#include "levels/repair/second_room_repair/LivingRoomTask.h"

namespace second_room_repair {

class SofaTask : public LivingRoomTask {
public:
    explicit SofaTask(Sprite* sofa);

    // Strokes done so far; 6 once the fifth has ended and the popup closes.
    int strokes() const { return strokes_; }

private:
    bool build() override;

    void pumpingEffect();
    void strokeEnded();

    Sprite* fill = nullptr;
    Sprite* pump = nullptr;
    int strokes_ = 0;
};

}  // namespace second_room_repair
