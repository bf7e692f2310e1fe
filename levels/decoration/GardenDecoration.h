// Level 15, the decoration of the garden: gate, backdrop, two flower beds, fountain and fence, on
// the decoration frame.
#pragma once

#include "levels/decoration/DecorationRoom.h"

class GardenDecoration
    : public levelkit::LevelScene<GardenDecoration, 15, decoration::DecorationRoom> {
public:
    GardenDecoration() = default;

private:
    const decoration::RoomFacts& facts() const override;
};
