#include "engine/Random.h"

#include <mutex>
#include <random>
#include <utility>

namespace engine {

namespace {

// mt19937's output is fixed by the standard; the mappings below are our own,
// so a seed draws the same numbers with every standard library.
struct Generator {
    std::mutex mutex;
    std::mt19937 engine{1};
};

Generator& generator() {
    static Generator g;
    return g;
}

}  // namespace

void seedRandom(std::uint32_t seed) {
    Generator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.engine.seed(seed);
}

int randomInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    Generator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    constexpr std::uint64_t kRange = std::uint64_t{1} << 32;  // mt19937 draws 32 bits
    // Reject the top of the range that would favour small offsets.
    const std::uint64_t limit = kRange - kRange % span;
    std::uint64_t r;
    do {
        r = g.engine();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

float random01() {
    Generator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    // The top 24 bits: every value is exact in a float and below 1.
    return static_cast<float>(g.engine() >> 8) * (1.f / 16777216.f);
}

}  // namespace engine
