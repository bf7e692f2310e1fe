// Level 2's outside view, reached as a child reaches it: `--level 2`
// played through the storeys inside to the hand-over, then touches on the
// outside. The whole level's playthrough is in BuildingBasementTest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HouseRunSupport.h"
#include "LevelRunSupport.h"

namespace {

using leveltest::Dump;
using leveltest::LevelRun;
using leveltest::runLevel;

// The inside played to its end: the outside view has run for about 1 s;
// its tool panel slides in from 1.5 s to 2.5 s.
const std::string kOutside = leveltest::scriptFile("level02/inside.txt");
const std::string kPanelIn = kOutside + "wait 1.65\n";
// Storey 1's wood sheet on, the cutter tool taken: the cutter waits.
const std::string kCutterWaits =
    kPanelIn + "tap @BBOuterView_PnlObj1.png\nwait 0.6\ntap @BBOuterView_PnlObj2.png\nwait 1.1\n";
// Storey 1 cut, painted and roofed: the window panel stands in.
const std::string kWindowsDue = kCutterWaits +
                                "drag @BB_Cutter.png 250,397 in 0.5\nwait 9.7\n"
                                "tap @BBOuterView_PnlObj3.png\nwait 1.1\n"
                                "drag @BB_ColorBrush.png 250,397 in 0.5\nwait 12.2\n"
                                "tap @BBOuterView_PnlObj4.png\nwait 1.7\n";

TEST(BuildingOuterView, PanelToolsAreTakenOnlyInTurnAndWhileThePanelStandsExactlyIn) {
    leveltest::expectSoundCounts(
        {
            // Back-out easing carries the panel some 40 units past x 0 before it
            // settles: the wood sheet's box is under the finger, but the panel
            // is not in.
            {"the wood sheet while the panel overshoots",
             kOutside + "wait 1.15\ntap 957,535\nwait 0.6\n", "put_wood.mp3", 0},
            {"the wood sheet once the panel stands", kPanelIn + "tap 957,535\nwait 0.6\n",
             "put_wood.mp3", 1},
            {"the cutter before the wood sheet", kPanelIn + "tap 957,431\nwait 0.6\n", "tap.mp3",
             0},
            {"the roof before its turn", kCutterWaits + "tap 955,219\nwait 0.6\n", "put_wood.mp3",
             1},
        },
        2);
}

// The cutter runs its whole path on its timer; the timer stops with the
// cut, and the cutter stays where it left the house.
TEST(BuildingOuterView, TheCuttersTimerStopsWhenItsCutEnds) {
    LevelRun run = runLevel(2, kCutterWaits +
                                   "drag @BB_Cutter.png 250,397 in 0.5\nwait 10\n"
                                   "dump cut.json\nwait 2\ndump later.json\n");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    for (const char* name : {"cut.json", "later.json"}) {
        SCOPED_TRACE(name);
        const Dump dump = run.dump(name);
        const auto cutter = dump.node("BB_Cutter.png");
        leveltest::expectNodeAt(cutter, 884 + 500, 798);
        EXPECT_EQ(Dump::actions(cutter), 0) << "its vibration stopped";
        EXPECT_TRUE(dump.shown("BBOuterView_Wood1.png")) << "the openings are cut";
    }
    const std::vector<leveltest::Effect> effects = run.effects();
    int cuts = 0;
    for (const leveltest::Effect& e : effects) cuts += e.file == "wood_top_roof_cut.mp3" ? 1 : 0;
    EXPECT_EQ(cuts, 3) << "two cuts of the terrace inside, one here";
    EXPECT_EQ(leveltest::expectEveryLoopStopped(run), 20) << "nineteen inside, one here";
}

// A drop that misses sends the thing back; the hand hint does not come back.
TEST(BuildingOuterView, MissedDropsGoBackWithoutAHint) {
    struct Case {
        const char* name;
        std::string script;
        const char* picture;
        double x, y;
    };
    const Case cases[] = {
        {"the cutter dropped off the first opening",
         kCutterWaits + "drag @BB_Cutter.png 600,650 in 0.3\nwait 0.6\n", "BB_Cutter.png", 861,
         638},
        {"a window over the door's opening",
         kWindowsDue + "drag 956,499 523,274 in 0.3\nwait 0.4\n", "BBOuterView_Window1.png", 956,
         499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = runLevel(2, c.script + "dump back.json\n");
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        const Dump dump = run.dump("back.json");
        ASSERT_TRUE(dump.shown(c.picture));
        // The first node showing the picture that is shown: the fitted
        // windows in the house are hidden again.
        bool found = false;
        for (int k = 1; !found && k <= 8; ++k) {
            const auto node = dump.node(c.picture, k);
            if (!Dump::visible(node)) continue;
            leveltest::expectNodeAt(node, c.x, c.y);
            found = true;
        }
        EXPECT_TRUE(found);
        EXPECT_FLOAT_EQ(Dump::x(dump.node("HandHint.png")), 100000) << "no hint again";
    }
}

// The cutter, the brush and a window piece each let go short once, then
// dropped home: the outside still ends with the level's completion.
TEST(BuildingOuterView, EveryDragLetGoShortOnceStillCompletesTheLevel) {
    leveltest::expectSoundCounts(
        {{"the outside", leveltest::scriptFile("level02/outside-misses.txt"), "particle_final.mp3",
          1}},
        2);
}

// A second piece taken while the first flies to its opening does not
// disturb the first: both fit, each dims on the panel once.
TEST(BuildingOuterView, ASecondPieceTakenWhileTheFirstFliesLeavesTheFirstFitted) {
    LevelRun run = runLevel(2, kWindowsDue +
                                   "drag 956,499 250,396 in 0.2\n"
                                   "drag 957,329 523,274 in 0.2\nwait 0.6\ndump two.json\n");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const Dump dump = run.dump("two.json");
    const auto window = dump.node("BBOuterView_Window1.png");  // storey 1's left window
    EXPECT_TRUE(Dump::visible(window));
    EXPECT_EQ(Dump::opacity(window), 255);
    const auto door = dump.node("BBOuterView_Door.png");
    EXPECT_TRUE(Dump::visible(door));
    EXPECT_EQ(Dump::opacity(door), 255);
    EXPECT_EQ(Dump::opacity(dump.node("BBOuterView_Door.png", 2)), 150) << "the door's piece";
}

}  // namespace
