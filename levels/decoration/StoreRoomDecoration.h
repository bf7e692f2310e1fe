// Level 16: the decoration of the store room: washing machine, ladder, electric board and five
// more, on the decoration frame.
#pragma once

#include "levels/decoration/DecorationRoom.h"

class StoreRoomDecoration
    : public levelkit::LevelScene<StoreRoomDecoration, 16, decoration::DecorationRoom> {
public:
    StoreRoomDecoration() = default;

private:
    const decoration::RoomFacts& facts() const override;
};
