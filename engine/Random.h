// Random integers from one seedable generator, so a run with a given seed
// draws the same numbers every time.
#pragma once

#include <cstdint>

namespace engine {

void seedRandom(std::uint32_t seed);
// A whole number in the closed range [lo, hi].
int randomInt(int lo, int hi);
// A float in [0, 1).
float random01();

}  // namespace engine
