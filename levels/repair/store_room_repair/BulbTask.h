// Level 4, task 3: the bulb. A tap throws the broken bulb out; it comes
// back as the new bulb beside the lamp, is dragged into the socket and is
// screwed in by four taps, and the lamp lights up.
#pragma once

#include "levels/kit/Task.h"

namespace store_room_repair {

class BulbTask : public levelkit::Task {
public:
    explicit BulbTask(Sprite* lightObject) { setRoomObjects({lightObject}); }

    int turns() const { return bulbTurns; }

private:
    bool build() override;
    void showOpeningHint() override;
    void throwOut();
    void seat();
    void turn();

    Sprite* bulb = nullptr;
    Sprite* litBulb = nullptr;
    Sprite* bulbLight = nullptr;
    int bulbTurns = 0;
};

}  // namespace store_room_repair
