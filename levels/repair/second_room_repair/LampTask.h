// Level 6, task 5: the broken lamp. The child puts the broken shade and then
// the broken bulb on the plate, which carries them away and comes back with
// the new ones; then fits the new bulb and the new shade.
#pragma once

#include "levels/repair/second_room_repair/LivingRoomTask.h"

namespace second_room_repair {

class LampTask : public LivingRoomTask {
public:
    explicit LampTask(Sprite* lamp);

private:
    bool build() override;

    void shadeOff();
    void bulbOff();
    void bulbIn();
    void shadeIn();

    // The shade and the bulb on the lamp, once taken off, wait hidden at
    // their fitted places as the new parts; the plate's two sprites show the
    // broken parts first, then the new ones.
    Sprite* bulb = nullptr;
    Sprite* shade = nullptr;
    Sprite* plate = nullptr;
    Sprite* plateShade = nullptr;
    Sprite* plateBulb = nullptr;
};

}  // namespace second_room_repair
