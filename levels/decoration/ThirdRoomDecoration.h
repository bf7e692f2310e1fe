// Level 19: the decoration of the terrace: chair, telescope, table, computer, photo frame and two
// more, on the decoration frame.
#pragma once

#include "levels/decoration/DecorationRoom.h"

class ThirdRoomDecoration
    : public levelkit::LevelScene<ThirdRoomDecoration, 19, decoration::DecorationRoom> {
public:
    ThirdRoomDecoration() = default;

private:
    const decoration::RoomFacts& facts() const override;
};
