// Levels 9 and 11, the garden and the first room cleaning: where the hand of
// a popup's hint slides. A hint from a piece to a piece starts and ends 50
// units right of and 50 below their positions, so that the fingertip and not
// the palm covers them; a hint onto a point of the board ends on the point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "LevelRunSupport.h"

namespace {

using leveltest::Dump;

using leveltest::kIntro;

struct Point {
    double x, y;
};

std::string moves(const std::string& target, int count) {
    std::string s;
    for (int k = 0; k < count; ++k) s += "move " + target + "\n";
    return s;
}

// The hand is sampled every 0.25 s over two slides (2 s each) from the end
// of `open`; each sample on the board must lie on the segment from `from`
// to `to`, and together they must cover most of it.
TEST(CleaningHandHint, SlidesFromItsPieceToItsTarget) {
    struct Case {
        const char* name;
        int level;
        std::string open;
        Point from, to;
    };
    const Case cases[] = {
        {"bench: the oil cleaner onto the first stain", 9, "tap 200,465\n", {942, 37}, {333, 312}},
        {"leaves: the rake onto the thirteenth leaf",
         9,
         "tap @GC_Leaves.png\n",
         {948, 194},
         {456, 12}},
        {"garbage: the ninth piece onto the bin's point",
         9,
         "tap 950,250\n",
         {319, 72},
         {522, 431}},
        {"fountain: the spray onto the first patch", 9, "tap 860,360\n", {950, 85}, {590, 503}},
        {"gate: the brush onto the dust", 9, "tap @GC_Gate1.png\n", {973, 356}, {568, 161}},
        // The brush's 86 moves end its step; the dryer is brought in and
        // its hint starts once it stands.
        {"gate: the dryer, once brought in, onto the dust",
         9,
         "tap @GC_Gate1.png\nwait 0.6\ndown @GC_LeavesPop_Tool2.png\n" + moves("518,211", 86) +
             "up 518,211\nwait 0.6\n",
         {950, 391},
         {568, 161}},
        {"table: the cup onto the bin", 11, "tap @FRClean_Table1.png\n", {468, 167}, {909, 83}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script = kIntro + c.open;
        const int kSamples = 16;
        for (int k = 0; k < kSamples; ++k)
            script += "wait 0.25\ndump hand" + std::to_string(k) + ".json\n";
        const leveltest::LevelRun run = leveltest::runLevel(c.level, script);

        const double dx = c.to.x - c.from.x, dy = c.to.y - c.from.y;
        const double length = std::hypot(dx, dy);
        double low = 1, high = 0;  // the part of the segment the samples cover
        int onBoard = 0;
        for (int k = 0; k < kSamples; ++k) {
            const auto hand = run.dump("hand" + std::to_string(k) + ".json").node("HandHint.png");
            const double x = Dump::x(hand), y = Dump::y(hand);
            if (x > 10000) continue;  // not shown yet
            ++onBoard;
            const double along = ((x - c.from.x) * dx + (y - c.from.y) * dy) / (length * length);
            const double across = ((x - c.from.x) * dy - (y - c.from.y) * dx) / length;
            EXPECT_NEAR(across, 0, 0.01) << "at " << x << "," << y;
            EXPECT_GE(along, -1e-4) << "at " << x << "," << y;
            EXPECT_LE(along, 1 + 1e-4) << "at " << x << "," << y;
            low = std::min(low, along);
            high = std::max(high, along);
        }
        EXPECT_GE(onBoard, 8);
        EXPECT_GE(high - low, 0.8) << "the samples cover most of the slide";
    }
}

}  // namespace
