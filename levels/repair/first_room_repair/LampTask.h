// Level 5, task 1: the lamp. The broken bulb is tapped out (it drops, leaves
// off the right edge and comes back as the new bulb), then the new bulb is
// dragged into the socket and lights up.
#pragma once

#include "levels/kit/Task.h"

namespace first_room_repair {

class LampTask : public levelkit::Task {
public:
    explicit LampTask(Sprite* lampObject) { setRoomObjects({lampObject}); }

private:
    bool build() override;
    void showOpeningHint() override;
    void throwOut();
    void fitBulb();

    Sprite* bulbGlow = nullptr;
    Sprite* bulb = nullptr;
    Sprite* fittedBulb = nullptr;
};

}  // namespace first_room_repair
