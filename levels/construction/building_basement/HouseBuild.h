// Builds every node of the house scene, in the order in which they are
// drawn; the stages only move, show and fill them.
#pragma once

#include "levels/construction/building_basement/House.h"
#include "levels/kit/Level.h"

namespace building_basement {

// The house, its props and the tool panel, added to `level`; false if a
// node cannot be made.
bool buildHouse(levelkit::Level& level, House& h);

}  // namespace building_basement
