// Level 1, digging the pit, played through the headless runner from
// `--level 1` with touches only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelRunSupport.h"

namespace {

using leveltest::completionTimes;
using leveltest::Dump;
using leveltest::LevelRun;
using leveltest::runLevel;

constexpr const char* kDig = "1_3_dig.mp3";
constexpr double kFrame = 1.0 / 60;

TEST(BuildingView, PlayedByTouchFromItsStartToTheCompletionPopup) {
    LevelRun run = runLevel(1, leveltest::scriptFile("level01/playthrough.txt"));
    ASSERT_EQ(run.result.status, 0) << run.result.err;

    ASSERT_EQ(run.played("1_dig the ground.mp3"), std::vector<double>{0.5});

    // Four digs, each with its sound, at the four taps.
    std::vector<double> taps;
    for (const std::string& line : run.result.events("touch"))
        if (runnertest::field(line, "phase") == "began")
            taps.push_back(std::atof(runnertest::field(line, "t").c_str()));
    ASSERT_EQ(taps.size(), 4u);
    EXPECT_EQ(run.played(kDig), taps);

    // The hand presses on the next dig's point and leaves the board after
    // the last; the heap of each dig is shown once the bulldozer stands.
    struct Stage {
        const char* dump;
        double handX, handY;
        int heaps;
    };
    const Stage stages[] = {
        {"before-dig1.json", 499, 432, 0},
        {"after-dig1.json", 518, 407, 1},
        {"after-dig2.json", 816, 413, 2},
        {"after-dig3.json", 960, 425, 3},
        {"after-dig4.json", 1.2345679e10, 1.2345679e10, 4},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.dump);
        const Dump dump = run.dump(s.dump);
        const auto& hand = dump.node("HandHint.png");
        EXPECT_FLOAT_EQ(Dump::x(hand), s.handX);
        EXPECT_FLOAT_EQ(Dump::y(hand), s.handY);
        int heaps = 0;
        for (const auto* heap : dump.all("BV_ClayHip.png"))
            heaps += Dump::visible(*heap) && Dump::scaleX(*heap) == 1 ? 1 : 0;
        EXPECT_EQ(heaps, s.heaps) << "heaps shown (the arm's load is drawn at 1.4)";
    }
    const Dump end = run.dump("after-dig4.json");
    EXPECT_FLOAT_EQ(Dump::x(end.node("BV_Buldozer1.png")), 1023 + 152) << "the fourth stop";

    // The panel's completion: one interstitial 1.3 s after the fourth tap,
    // and its popup 0.2 s after that.
    const std::vector<double> interstitials = completionTimes(run);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_NEAR(interstitials[0], taps[3] + 1.3, kFrame + 1e-3);
    const Dump before = run.dump("before-popup.json"), opening = run.dump("popup-opening.json");
    ASSERT_LT(before.time(), interstitials[0] + 0.2);
    ASSERT_GT(opening.time(), interstitials[0] + 0.2);
    EXPECT_EQ(Dump::boxW(before.node("HS_CmpPopup.png")), 0) << "not yet open";
    EXPECT_GT(Dump::boxW(opening.node("HS_CmpPopup.png")), 0) << "opening";
    EXPECT_TRUE(run.dump("popup-open.json").shown("HS_CmpBtn2.png"));
}

// Taps that must not dig, each in a script of its own: the bulldozer takes a
// tap only on its body's own box, while it stands, and four times at most.
TEST(BuildingView, RefusesTapsWhileItMovesOffItsBodyAndAfterTheFourthDig) {
    struct Case {
        const char* name;
        const char* script;
        std::size_t digs;
    };
    const Case cases[] = {
        {"during the drive-in", "wait 0.5\ntap @BV_Buldozer1.png\nwait 0.4\n", 0},
        {"then as soon as it stands",
         "wait 0.5\ntap @BV_Buldozer1.png\nwait 0.6\ntap @BV_Buldozer1.png\nwait 0.1\n", 1},
        {"on the arm", "wait 1.2\ntap @BV_Buldozer2.png\nwait 0.2\n", 0},
        // The cab sticks out above the body's top edge.
        {"on the cab above the body", "wait 1.2\ntap @BV_Buldozer3.png+0,40\nwait 0.2\n", 0},
        {"on the cab inside the body", "wait 1.2\ntap @BV_Buldozer3.png+0,-30\nwait 0.2\n", 1},
        {"again and again during a dig",
         "wait 1.2\ntap @BV_Buldozer1.png\nwait 0.3\ntap @BV_Buldozer1.png\nwait 0.3\n"
         "tap @BV_Buldozer1.png\nwait 0.3\ntap @BV_Buldozer1.png\nwait 0.2\n",
         1},
        {"after the fourth dig",
         "wait 1.2\ntap @BV_Buldozer1.png\nwait 1.1\ntap @BV_Buldozer1.png\nwait 1.1\n"
         "tap @BV_Buldozer1.png\nwait 1.1\ntap @BV_Buldozer1.png\nwait 1.1\n"
         "tap 700,450\nwait 0.3\ntap 950,450\nwait 0.3\ntap 1020,470\nwait 2\n",
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = runLevel(1, c.script);
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        EXPECT_EQ(run.played(kDig).size(), c.digs);
        EXPECT_EQ(completionTimes(run).size(), c.digs == 4 ? 1u : 0u);
    }
}

TEST(BuildingView, TheQuitOverlayHoldsTheDigsAndPlayGoesOnWhenItCloses) {
    LevelRun run = runLevel(1,
                            "wait 1.2\n"
                            "tap @BV_Buldozer1.png\n"
                            "wait 1.1\n"
                            "key back\n"
                            "wait 0.2\n"
                            "tap @BV_Buldozer1.png\n"  // under the overlay: ignored
                            "wait 1.1\n"
                            "tap @exit_no.png\n"
                            "wait 0.1\n"
                            "dump closed.json\n"
                            "tap @BV_Buldozer1.png\n"
                            "wait 1.1\n"
                            "dump after.json\n");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    ASSERT_EQ(run.result.events("effect_stop_all").size(), 1u) << "the overlay opened";
    EXPECT_FALSE(run.dump("closed.json").shown("exit_no.png"));
    EXPECT_EQ(run.played(kDig).size(), 2u) << "the first dig and the one after the overlay";
    const Dump after = run.dump("after.json");
    EXPECT_FLOAT_EQ(Dump::x(after.node("BV_Buldozer1.png")), 586 + 152) << "at the second stop";
    EXPECT_FLOAT_EQ(Dump::x(after.node("HandHint.png")), 816) << "pressing for the third dig";
}

}  // namespace
