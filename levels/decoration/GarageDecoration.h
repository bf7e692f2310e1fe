// Level 20: the decoration of the garage: the shutter and five more garage objects, on the
// decoration frame.
#pragma once

#include "levels/decoration/DecorationRoom.h"

class GarageDecoration
    : public levelkit::LevelScene<GarageDecoration, 20, decoration::DecorationRoom> {
public:
    GarageDecoration() = default;

private:
    const decoration::RoomFacts& facts() const override;
};
