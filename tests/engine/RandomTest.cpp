/*
 * Checks that the engine's random numbers repeat for a given seed and stay within their bounds.
 * The draws depend on state set by seedRandom, so each test seeds before its first draw and gets
 * the same numbers whatever ran earlier. Integer ranges include both ends, while random01 must
 * stay below 1.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/Random.h"

using engine::randomInt;

// The mapping from the generator to a range is our own, so these numbers
// are the same with every standard library.
TEST(Random, SeedOneDrawsAFixedSequence) {
    engine::seedRandom(1);
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(randomInt(0, 9));
    EXPECT_EQ(drawn, (std::vector<int>{5, 9, 4, 8, 3}));
}

TEST(Random, SameSeedSameNumbers) {
    auto draw = [](std::uint32_t seed) {
        engine::seedRandom(seed);
        std::vector<double> out;
        // Every int fits a double exactly, so both kinds of draw can share one vector and be
        // compared with plain equality.
        for (int i = 0; i < 50; ++i) out.push_back(randomInt(-3, 1000));
        for (int i = 0; i < 50; ++i) out.push_back(engine::random01());
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Random, StaysInTheClosedRangeAndReachesBothEnds) {
    const struct {
        int lo, hi;
    } ranges[] = {{1, 6}, {0, 1}, {-5, -2}, {7, 7}, {6, 1}};  // a reversed range is swapped
    engine::seedRandom(7);
    for (const auto& r : ranges) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = randomInt(r.lo, r.hi);
            ASSERT_GE(v, std::min(r.lo, r.hi));
            ASSERT_LE(v, std::max(r.lo, r.hi));
            seen.insert(v);
        }
        // Counts distinct values, so a gap inside the range fails too: {6, 1} gives |1 - 6| + 1 =
        // 6, and {7, 7} gives 1.
        EXPECT_EQ(seen.size(), static_cast<size_t>(std::abs(r.hi - r.lo) + 1))
            << r.lo << ".." << r.hi;
    }
}

TEST(Random, WholeIntRangeAndUnitInterval) {
    engine::seedRandom(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        // This range holds 2^32 values with a 32-bit int, a count that int itself cannot
        // represent.
        int v = randomInt(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
        float f = engine::random01();
        ASSERT_GE(f, 0.f);
        ASSERT_LT(f, 1.f);
    }
    EXPECT_TRUE(negative && positive);
}
