// Builds every node of the outside view, in the order in which they are
// drawn; the tools only move, show and fill them.
#pragma once

#include "levels/construction/building_outer_view/OuterHouse.h"
#include "levels/kit/Level.h"

namespace building_outer_view {

// The house in h.content (made already, with the hint layer in it), the two
// panels and the flying tool, added to `level`; false if a node cannot be
// made.
bool buildOuterHouse(levelkit::Level& level, OuterHouse& h);

}  // namespace building_outer_view
