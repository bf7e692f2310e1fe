// Level 18: the decoration of the second living room: lamp, sofa, plant pot, TV, wall clock and
// four more, on the decoration frame.
#pragma once

#include "levels/decoration/DecorationRoom.h"

class SecondRoomDecoration
    : public levelkit::LevelScene<SecondRoomDecoration, 18, decoration::DecorationRoom> {
public:
    SecondRoomDecoration() = default;

private:
    const decoration::RoomFacts& facts() const override;
};
