// Which stage of the house inside takes the touches, and the moments at
// which the house moves from one stage to the next.
//
// A wall storey goes walls -> machine -> furniture -> walls (the next
// storey); the terrace goes walls -> roof -> furniture -> walls. Once begun,
// the roof keeps the touches until the terrace's furniture begins: neither
// a storey's start nor the machine takes them from it. The machine keeps
// them over the end of a storey's furniture.
#pragma once

#include <cstddef>

namespace building_basement {

enum class Part { Walls, Machine, Furniture, Roof };
constexpr std::size_t kParts = 4;

enum class Moment {
    StoreyStarts,     // a storey's scroll and tool panel start
    MachineRollsIn,   // after a wall storey's last brick course
    RoofBegins,       // after the terrace's floor
    FurnitureBegins,  // after the plaster, or the roof's last piece
    Furnished,        // a storey's last piece of furniture is placed
};
constexpr std::size_t kMoments = 5;

// The part that takes the touches after `moment`, row by moment, column by
// the part that takes them before.
constexpr Part kPartAfter[kMoments][kParts] = {
    // from: Walls, Machine, Furniture, Roof
    /* StoreyStarts    */ {Part::Walls, Part::Walls, Part::Walls, Part::Roof},
    /* MachineRollsIn  */ {Part::Machine, Part::Machine, Part::Machine, Part::Roof},
    /* RoofBegins      */ {Part::Roof, Part::Roof, Part::Roof, Part::Roof},
    /* FurnitureBegins */ {Part::Furniture, Part::Furniture, Part::Furniture, Part::Furniture},
    /* Furnished       */ {Part::Walls, Part::Machine, Part::Walls, Part::Roof},
};

constexpr Part partAfter(Part now, Moment moment) {
    return kPartAfter[static_cast<std::size_t>(moment)][static_cast<std::size_t>(now)];
}

}  // namespace building_basement
