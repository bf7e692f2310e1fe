// Level 6, task 6: the broken TV. A tap turns it to show its back; three
// plugs rise one after the other and the child pushes each into its own
// socket; a last tap on the TV's place turns it to its front again.
#pragma once

#include "levels/kit/Basics.h"
#include "levels/repair/second_room_repair/LivingRoomTask.h"

namespace second_room_repair {

class TvTask : public LivingRoomTask {
public:
    static constexpr int kPlugs = 3;

    explicit TvTask(Sprite* tv);

    // The plug to be fitted next, 1 to 3; 4 once all are in.
    int currentPlug() const { return currentPlug_; }

private:
    bool build() override;

    void turnToBack();
    void fitPlug(int k);
    void turnToFront();
    void raisePlug();
    void plugHint();

    Sprite* front = nullptr;
    Sprite* screen = nullptr;
    Sprite* back = nullptr;
    levelkit::Slots<Sprite*, kPlugs> plugs;
    levelkit::Slots<Sprite*, kPlugs> wires;
    levelkit::Slots<Sprite*, kPlugs> sockets;
    int currentPlug_ = 1;
};

}  // namespace second_room_repair
