// Level 17: the decoration of the first living room: table, sofa, frame, light, chair and four
// more, on the decoration frame.
#pragma once

#include "levels/decoration/DecorationRoom.h"

class FirstRoomDecoration
    : public levelkit::LevelScene<FirstRoomDecoration, 17, decoration::DecorationRoom> {
public:
    FirstRoomDecoration() = default;

private:
    const decoration::RoomFacts& facts() const override;
};
