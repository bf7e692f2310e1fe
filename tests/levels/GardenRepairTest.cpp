// Level 3, the garden repair, played through the headless runner from
// `--level 3` with touches only; the scene dumps of the scripts show the
// marks and places of the pieces, and the mower's debug lines its ticks.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "LevelRunSupport.h"
#include "engine/Types.h"

namespace {

using leveltest::completionTimes;
using leveltest::Dump;
using leveltest::expectNodeAt;
using leveltest::LevelRun;
using leveltest::popupFillsBoard;
using leveltest::popupHasNoSize;
using leveltest::taskArrowsOverRoom;

using leveltest::kIntro;

// The garden taps that open each popup (four are fixed areas), and the time
// each opening takes with its voices.
const std::string kOpenFountain = kIntro + "tap 180,340\nwait 2.4\n";
const std::string kOpenFootpath = kIntro + "tap @GnRTiles.png\nwait 0.7\n";
const std::string kOpenGate = kIntro + "tap @GnRGate1_1.png\nwait 1.6\n";
const std::string kOpenBench = kIntro + "tap 826,449\nwait 2.2\n";
const std::string kOpenFence = kIntro + "tap 765,70\nwait 2.2\n";
const std::string kOpenLawn = kIntro + "tap 746,267\nwait 2.6\n";

// The fountain up to the swan's tap, which ends the task.
const std::string kFountainDone =
    kOpenFountain +
    "drag @GnR_PopFountainShovel1.png 283,128\nwait 1.8\n"
    "drag @GnR_PopFountainShovel2.png 560,400 520,380 600,420 520,380 600,420 in 1.5\n"
    "wait 0.7\ndrag @GnR_PopFountainSwan.png 513,376\nwait 0.6\n"
    "tap @GnR_PopFountainSwan.png\n";

// The gate up to its screw step with the first screws on the plate.
const std::string kGateScrews =
    kOpenGate + "drag 527,574 886,534\nwait 3.4\ndrag 900,471 396,211\nwait 2.2\n";
const engine::Vec2 kGateTray[] = {{652, 463}, {688, 441}, {717, 466},
                                  {750, 444}, {786, 469}, {826, 447}};
const engine::Vec2 kGateHoles[] = {{331, 186}, {317, 164}, {333, 142},
                                   {331, 80},  {315, 60},  {333, 38}};

std::string at(engine::Vec2 p) {
    char text[32];
    std::snprintf(text, sizeof text, "%g,%g", p.x, p.y);
    return text;
}

// Screws `from` to 6 of the gate: each placed in its hole and driven.
std::string gateScrewsFrom(int from) {
    std::string script;
    for (int i = from; i <= 6; ++i)
        script += "drag " + at(kGateTray[i - 1]) + " " + at(kGateHoles[i - 1]) +
                  "\nwait 2.4\ndrag 754,473 " + at(kGateHoles[i - 1]) + "\nwait 5.1\n";
    return script;
}

// The lawn's rows: hold a pad button while the mower mows a row (eleven
// ticks), then wait for the next row's button.
const char* const kLeft1 = "53,69";
const char* const kRight1 = "156,69";
const char* const kLeft2 = "853,69";
const char* const kRight2 = "956,69";
std::string hold(const char* button, double seconds, double then) {
    char text[96];
    std::snprintf(text, sizeof text, "down %s\nwait %g\nup %s\nwait %g\n", button, seconds, button,
                  then);
    return text;
}
std::string wholeLawn() {
    std::string script = kOpenLawn;
    for (int pass = 1; pass <= 2; ++pass)
        for (int row = 1; row <= 5; ++row) {
            const bool leftToRight = (pass == 1) == (row % 2 == 0);
            const char* button =
                leftToRight ? (pass == 1 ? kRight1 : kRight2) : (pass == 1 ? kLeft1 : kLeft2);
            script += hold(button, 7, leftToRight ? 1.1 : 3.1);
        }
    return script;
}

const std::vector<std::string> kWorkSounds = {"lawn-mower.mp3", "screw.mp3", "fountain.mp3"};

const leveltest::LevelHarness play{3};

// The mower's ticks, as its debug lines give them: pass, row and the
// strip's percentage when the tick came.
struct MowerTick {
    double t;
    int pass, row, strip;
};
std::vector<MowerTick> mowerTicks(const LevelRun& run) {
    std::vector<MowerTick> out;
    for (const std::string& line : run.result.events("log")) {
        MowerTick tick{std::atof(runnertest::field(line, "t").c_str()), 0, 0, 0};
        if (std::sscanf(runnertest::field(line, "text").c_str(), "mower pass %d row %d strip %d",
                        &tick.pass, &tick.row, &tick.strip) == 3)
            out.push_back(tick);
    }
    return out;
}

TEST(GardenRepair, PlayedByTouchFromItsStartToTheCompletionPopup) {
    LevelRun run =
        leveltest::runWithSounds(3, leveltest::scriptFile("level03/playthrough.txt"), kWorkSounds);

    const std::vector<std::string> voices = {
        "Please help me to repair my.mp3",
        "garden.mp3",
        "fix the fountain.mp3",
        "Add some cement.mp3",
        "Joint the broken part.mp3",
        "Tap on fountain.mp3",
        "fix the tiles.mp3",
        "fix the gate.mp3",
        "put broken gate into bin.mp3",
        "attach new gate.mp3",
        "fix all screws.mp3",
        "fix the bench.mp3",
        "drag and drop broken part into bin.mp3",
        "put new wood strips.mp3",
        "fix all screws.mp3",
        "fix the fence.mp3",
        "arrange all fence parts.mp3",
        "fix all screws.mp3",
        "fix the nails with hammer.mp3",
        "mow the lawn properly.mp3",
        "tap on the buttons.mp3",
    };
    EXPECT_EQ(run.playedOf(voices), voices);

    // The second voice of each opening comes its gap after the first; a
    // step's voice comes when its piece has arrived.
    leveltest::expectPlayedOnTime(
        run, {
                 {"Add some cement.mp3", "fix the fountain.mp3", 0, 1.8},
                 {"put broken gate into bin.mp3", "fix the gate.mp3", 0, 1},
                 {"drag and drop broken part into bin.mp3", "fix the bench.mp3", 0, 1.6},
                 {"arrange all fence parts.mp3", "fix the fence.mp3", 0, 1.6},
                 {"tap on the buttons.mp3", "mow the lawn properly.mp3", 0, 2},
                 // The new gate and the new plank speak when they have come in:
                 // 3 s after the drop's bin sound (the gate's, the third plank's).
                 {"attach new gate.mp3", "trash_garbage.mp3", 0, 3},
                 {"put new wood strips.mp3", "trash_garbage.mp3", 3, 2.7},
                 {"Tap on fountain.mp3", "put.mp3", 0, 0},
             });

    // The work sounds: one screw sound a screw, the fountain's once; every
    // one of them, and every mower sound, is stopped.
    EXPECT_EQ(run.played("screw.mp3").size(), 10u);
    EXPECT_EQ(run.played("fountain.mp3").size(), 1u);
    EXPECT_EQ(run.played("hammer_metal.mp3").size(), 4u);
    EXPECT_EQ(run.played("trash_garbage.mp3").size(), 4u);
    EXPECT_GE(run.played("lawn-mower.mp3").size(), 10u) << "at least one a row";
    EXPECT_GE(leveltest::expectEveryOneStopped(run, kWorkSounds), 21);

    // The mower: eleven ticks a row, ten rows in two passes; odd rows, cut first
    // by 5 run 85, 75 ... 5, the others 90, 80 ... 10; none after the last.
    const std::vector<MowerTick> ticks = mowerTicks(run);
    ASSERT_EQ(ticks.size(), 110u);
    for (int r = 0; r < 10; ++r) {
        const int pass = r < 5 ? 1 : 2, row = r % 5 + 1;
        const bool firstCut = row % 2 == 1;
        SCOPED_TRACE("pass " + std::to_string(pass) + " row " + std::to_string(row));
        for (int k = 0; k < 11; ++k) {
            const MowerTick& tick = ticks[static_cast<std::size_t>(r * 11 + k)];
            EXPECT_EQ(tick.pass, pass);
            EXPECT_EQ(tick.row, row);
            const int want = k == 0 ? 100 : k == 10 ? 0 : firstCut ? 95 - 10 * k : 100 - 10 * k;
            EXPECT_EQ(tick.strip, want) << "tick " << k;
            if (k > 0) {
                EXPECT_NEAR(tick.t - ticks[static_cast<std::size_t>(r * 11 + k - 1)].t, 0.6, 0.02);
            }
        }
    }

    // Each task ends: its popup shut, its arrow gone, the garden mended; the
    // completion comes once, after the sixth.
    leveltest::expectPopupTasksEndInTurn(
        run,
        {
            {"after-fountain.json", "GnR_PopFountainBG.png", "GnRFountain2.png"},
            {"after-footpath.json", "Gnr_FootPathBG.png", "GnRBG.png"},
            {"after-gate.json", "GnR_GatePopBG.png", "GnRGate2.png"},
            {"after-bench.json", "GnR_PopBenchBG.png", "GnRBench2.png"},
            {"after-fence.json", "GnR_FencePopBG.png", "GnRFence2.png"},
            {"end.json", "Gnr_PopGarden_GrndL.png", "GnRBG.png"},
        },
        taskArrowsOverRoom);
    EXPECT_FALSE(run.dump("after-footpath.json").shown("GnRTiles.png")) << "the path is whole";
    EXPECT_FALSE(run.dump("after-gate.json").shown("GnRGate1_1.png"));
    const Dump end = run.dump("end.json");
    EXPECT_FALSE(end.shown("GnR_Loan1.png"));
    EXPECT_FALSE(end.shown("GnR_Loan2.png"));
    EXPECT_TRUE(end.shown("HS_CmpBtn2.png")) << "the completion popup";
    EXPECT_EQ(leveltest::praiseCount(run), 6u) << "one step burst a task";
    EXPECT_LT(ticks.back().t, completionTimes(run)[0]);
}

// Garden taps: one popup at a time, none within the lock, none on a task
// that has ended, none while a popup is up; the fixed areas, not the
// pictures, take the fountain's, bench's, fence's and lawn's taps.
TEST(GardenRepair, GardenTapsOpenOnePopupAtATime) {
    struct Case {
        const char* name;
        std::string script;
        const char* voice;  // the first voice of the popup tapped last
        int openings;
        const char* openAtEnd;  // background of the popup open at the end, or null
    };
    const Case cases[] = {
        {"the fountain's fixed area", kIntro + "tap 130,290\nwait 1\n", "fix the fountain.mp3", 1,
         "GnR_PopFountainBG.png"},
        {"the fountain's picture outside its area", kIntro + "tap 300,450\nwait 1\n",
         "fix the fountain.mp3", 0, nullptr},
        {"the bench's fixed area", kIntro + "tap 940,500\nwait 1\n", "fix the bench.mp3", 1,
         "GnR_PopBenchBG.png"},
        {"the fence's fixed area", kIntro + "tap 715,135\nwait 1\n", "fix the fence.mp3", 1,
         "GnR_FencePopBG.png"},
        {"the fence's picture outside its area", kIntro + "tap 300,60\nwait 1\n",
         "fix the fence.mp3", 0, nullptr},
        {"the lawn's fixed area", kIntro + "tap 700,232\nwait 1\n", "mow the lawn properly.mp3", 1,
         "Gnr_PopGarden_GrndR.png"},
        {"the gate's upper piece", kIntro + "tap @GnRGate1_1.png\nwait 1\n", "fix the gate.mp3", 1,
         "GnR_GatePopBG.png"},
        {"a second object within the lock",
         kIntro + "tap 180,340\nwait 0.2\ntap @GnRTiles.png\nwait 1\n", "fix the tiles.mp3", 0,
         "GnR_PopFountainBG.png"},
        {"a garden object under an open popup", kOpenFootpath + "tap 826,449\nwait 1\n",
         "fix the bench.mp3", 0, "Gnr_FootPathBG1.png"},
        {"nothing while the quit overlay is up",
         kIntro + "key back\nwait 0.3\ntap 180,340\nwait 1\n", "fix the fountain.mp3", 0, nullptr},
        {"the finished fountain once its popup has shut",
         kFountainDone + "wait 5.7\ntap 180,340\nwait 1\n", "fix the fountain.mp3", 1, nullptr},
        {"the footpath once the fountain popup has shut",
         kFountainDone + "wait 5.7\ntap @GnRTiles.png\nwait 1\n", "fix the tiles.mp3", 1,
         "Gnr_FootPathBG1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script + "dump end.json\n");
        EXPECT_EQ(run.played(c.voice).size(), static_cast<std::size_t>(c.openings));
        const Dump end = run.dump("end.json");
        for (const char* popup :
             {"GnR_PopFountainBG.png", "Gnr_FootPathBG1.png", "GnR_GatePopBG.png",
              "GnR_PopBenchBG.png", "GnR_FencePopBG.png", "Gnr_PopGarden_GrndR.png"})
            EXPECT_EQ(popupFillsBoard(end, popup),
                      c.openAtEnd != nullptr && std::string(popup) == c.openAtEnd)
                << popup;
    }
}

// The footpath ends once, when its fifth gap shows its tile. A tile gliding
// into its gap is not taken again: dropped a second time it would count
// twice, and the path would end with a gap left empty.
TEST(GardenRepair, FootpathCountsEachTileOnce) {
    const std::string tile1Twice =
        kOpenFootpath +
        "down @Gnr_FootPathTiles1.png\nmove 523,316\nup 523,316\nwait 0.05\n"
        "down 523,316\nmove 560,330\nmove 523,316\nup 523,316\nwait 0.5\n";
    const std::string tiles2to4 =
        "drag @Gnr_FootPathTiles2.png 660,220\nwait 0.4\n"
        "drag @Gnr_FootPathTiles3.png 648,485\nwait 0.4\n"
        "drag @Gnr_FootPathTiles4.png 319,598\nwait 0.4\n";
    LevelRun run = play(tile1Twice + tiles2to4 + "dump four.json\n" +
                        "drag @Gnr_FootPathTiles5.png 322,264 in 0.1\nwait 4\ndump end.json\n");
    const Dump four = run.dump("four.json");
    EXPECT_TRUE(popupFillsBoard(four, "Gnr_FootPathBG1.png")) << "four tiles do not end it";
    EXPECT_TRUE(four.shown("Gnr_FootPathTiles5.png", 1)) << "the fifth waits";
    EXPECT_EQ(run.played("tap.mp3").size(), 6u) << "the garden tap and one pick a tile";
    const Dump end = run.dump("end.json");
    EXPECT_TRUE(popupHasNoSize(end, "Gnr_FootPathBG.png"));
    EXPECT_EQ(leveltest::praiseCount(run), 1u) << "one task end";
    EXPECT_EQ(taskArrowsOverRoom(end), 5);

    // Two tiles set within the glide of the first end the path once.
    LevelRun quick = play(kOpenFootpath +
                          "drag @Gnr_FootPathTiles1.png 523,316\nwait 0.4\n"
                          "drag @Gnr_FootPathTiles2.png 660,220\nwait 0.4\n"
                          "drag @Gnr_FootPathTiles3.png 648,485\nwait 0.4\n"
                          "drag @Gnr_FootPathTiles4.png 319,598 in 0.1\n"
                          "drag @Gnr_FootPathTiles5.png 322,264 in 0.1\nwait 4\n"
                          "dump end.json\n");
    EXPECT_EQ(leveltest::praiseCount(quick), 1u);
    EXPECT_TRUE(popupHasNoSize(quick.dump("end.json"), "Gnr_FootPathBG.png"));
    EXPECT_EQ(taskArrowsOverRoom(quick.dump("end.json")), 5);
}

// Each row of the lawn ends once, and its button is dead from that moment:
// a press in the second before its dark copy shows starts no tick. After
// the last row no tick runs or starts.
TEST(GardenRepair, LawnRowsEndOnceAndTheirButtonsAreDeadAtOnce) {
    struct Row {
        int pass, row, ticks;
    };
    struct Case {
        const char* name;
        std::string script;
        std::vector<Row> rows;  // the ticks, row by row, in order
        std::size_t taps;       // "tap.mp3": the garden tap and the presses taken
    };
    const Case cases[] = {
        {"the left button again just after its row",
         kOpenLawn + hold(kLeft1, 7, 0.1) + hold(kLeft1, 2, 3) + hold(kRight1, 2, 0),
         {{1, 1, 11}, {1, 2, 3}},
         3},
        {"the right button again just after its row",
         kOpenLawn + hold(kLeft1, 7, 3.1) + hold(kRight1, 7, 0.2) + hold(kRight1, 2, 1) +
             hold(kLeft1, 2, 0),
         {{1, 1, 11}, {1, 2, 11}, {1, 3, 3}},
         4},
        {"the switched-off button at the start", kOpenLawn + hold(kRight1, 2, 0), {}, 1},
        {"a row let go halfway goes on where it stopped",
         kOpenLawn + hold(kLeft1, 2, 0.5) + hold(kLeft1, 5, 0),
         {{1, 1, 11}},
         3},
        {"both buttons after the last row",
         wholeLawn() + hold(kRight2, 1, 0) + hold(kLeft2, 1, 0),
         {{1, 1, 11},
          {1, 2, 11},
          {1, 3, 11},
          {1, 4, 11},
          {1, 5, 11},
          {2, 1, 11},
          {2, 2, 11},
          {2, 3, 11},
          {2, 4, 11},
          {2, 5, 11}},
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script);
        std::vector<Row> rows;
        for (const MowerTick& tick : mowerTicks(run)) {
            if (rows.empty() || rows.back().pass != tick.pass || rows.back().row != tick.row)
                rows.push_back({tick.pass, tick.row, 0});
            rows.back().ticks += 1;
        }
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].pass, c.rows[i].pass) << i;
            EXPECT_EQ(rows[i].row, c.rows[i].row) << i;
            EXPECT_EQ(rows[i].ticks, c.rows[i].ticks) << i;
        }
        EXPECT_EQ(run.played("tap.mp3").size(), c.taps);
    }
}

// The mower stops at every touch end while the lawn's popup stands, wherever
// the finger was lifted: no tick runs after it and the mower's sound stops
// with it, also at the touch end that comes after the last row, while the
// popup waits to shrink (the row-end sound would stop 0.6 s after its row
// by itself).
TEST(GardenRepair, ATouchEndStopsTheMowerAndItsSound) {
    struct Case {
        const char* name;
        std::string script;
        double stopWithin;  // seconds after the last tick
    };
    const Case cases[] = {
        {"let go off the pad",
         kOpenLawn + "down 53,69\nwait 2\nmove 400,400\nwait 1.1\nup 400,400\nwait 2\n", 0.3},
        {"let go 0.4 s after the last row", wholeLawn(), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = leveltest::runWithSounds(3, c.script, {"lawn-mower.mp3"});
        const std::vector<MowerTick> ticks = mowerTicks(run);
        ASSERT_FALSE(ticks.empty());
        long mower = -1;
        for (const leveltest::Effect& e : run.effects())
            if (e.file == "lawn-mower.mp3") mower = e.id;
        double stoppedAt = -1;
        for (const std::string& line : run.result.events("effect_stop"))
            if (std::atol(runnertest::field(line, "id").c_str()) == mower && stoppedAt < 0)
                stoppedAt = std::atof(runnertest::field(line, "t").c_str());
        ASSERT_GE(stoppedAt, ticks.back().t) << "a tick after the stop";
        EXPECT_LT(stoppedAt - ticks.back().t, c.stopWithin);
    }
}

// A trip of the plate takes one screw: a second screw carried to a free hole
// before the screwdriver comes is not taken, so each placed screw is driven
// and the last trip brings a screw for the last hole.
TEST(GardenRepair, EachScrewTripTakesOneScrew) {
    LevelRun run = play(kGateScrews +
                        "down 652,463\nmove 331,186\nup 331,186\nwait 0.05\n"
                        "drag 688,441 317,164 in 0.1\nwait 0.3\ndump one.json\n"
                        "wait 2\ndrag 754,473 331,186\nwait 5.1\n" +
                        gateScrewsFrom(2) + "dump end.json\n");
    const Dump one = run.dump("one.json");
    EXPECT_EQ(Dump::opacity(one.node("GnR_GatePop_GateScrew1.png", 2)), 250) << "hole 1";
    EXPECT_EQ(Dump::opacity(one.node("GnR_GatePop_GateScrew1.png", 4)), 0) << "hole 2";
    EXPECT_EQ(Dump::scaleX(one.node("GnR_GatePop_GateScrew1.png", 3)), 1) << "screw 2 unused";
    EXPECT_EQ(run.played("screw.mp3").size(), 6u);
    const Dump end = run.dump("end.json");
    EXPECT_TRUE(popupHasNoSize(end, "GnR_GatePopBG.png"));
    EXPECT_TRUE(end.shown("GnRGate2.png"));
    EXPECT_EQ(taskArrowsOverRoom(end), 5);
}

// The fence, the fountain, the gate and the bench: what a piece does away
// from its target, and the pieces that are not taken. Each case plays its
// script and looks at its dump ("end.json").
struct PieceCase {
    const char* name;
    std::string script;
    std::function<void(const LevelRun&, const Dump&)> check;
};

void playCases(const std::vector<PieceCase>& cases) {
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script + "dump end.json\n");
        c.check(run, run.dump("end.json"));
    }
}

const std::string kFenceSticks = kOpenFence +
                                 "drag 797,475 475,192\nwait 1.4\ndrag 767,498 587,152\nwait 1.4\n"
                                 "drag 832,489 433,101\nwait 1.4\ndrag 857,502 399,142\nwait 1.4\n"
                                 "drag 859,502 557,147\nwait 1.9\n";
const std::string kFenceNails =
    kFenceSticks + "drag 689,497 391,181\nwait 0.4\ndrag 777,498 549,184\nwait 2.7\n";

TEST(GardenRepair, FencePieces) {
    playCases({
        {"a stick gliding into its slot is not taken again",
         kOpenFence + "down 797,475\nmove 475,192\nup 475,192\nwait 0.05\n"
                      "down 475,192\nmove 480,200\nmove 475,192\nup 475,192\nwait 1.5\n",
         [](const LevelRun& run, const Dump& end) {
             expectNodeAt(end.node("GnR_FencePopStick2.png", 2), 767, 498);
             expectNodeAt(end.node("GnR_FencePopStick3.png", 2), 1532, 489);
             EXPECT_EQ(run.played("wood_put.mp3").size(), 1u);
         }},
        {"a stick let go short of its slot goes back to its spot",
         kOpenFence + "drag 797,475 600,400\nwait 0.5\n",
         [](const LevelRun& run, const Dump& end) {
             expectNodeAt(end.node("GnR_FencePopStick1.png", 1), 797, 475);
             EXPECT_FALSE(Dump::visible(end.node("GnR_FencePopStick1.png", 2))) << "its outline";
             EXPECT_TRUE(run.played("wood_put.mp3").empty());
         }},
        // Stick 2 glides in from 700 to the right of its spot in 1 s, from
        // 0.3 s after stick 1 is in; it is taken some 0.6 s into its way.
        {"a stick taken as it glides in and let go goes back to its spot",
         kOpenFence + "drag 797,475 475,192 in 0.1\nwait 0.9\n"
                      "drag @GnR_FencePopStick2.png 600,400 in 0.2\nwait 1.5\n",
         [](const LevelRun& run, const Dump& end) {
             expectNodeAt(end.node("GnR_FencePopStick2.png", 2), 767, 498);
             EXPECT_EQ(run.played("wood_put.mp3").size(), 1u);
         }},
        {"a nail over the hole that holds the other one is not taken",
         kFenceSticks + "drag 689,497 391,181\nwait 0.4\ndrag 777,498 391,181\nwait 0.5\n",
         [](const LevelRun&, const Dump& end) {
             const auto nail = end.node("GnR_FencePopScrew1.png", 4);
             expectNodeAt(nail, 777, 498);
             EXPECT_EQ(Dump::opacity(nail), 255);
             EXPECT_EQ(Dump::opacity(end.node("GnR_FencePopScrew1.png", 2)), 0) << "hole 2";
         }},
        {"a struck nail does not take the hammer again",
         kFenceNails +
             "drag 746,526 391,420 391,181\nwait 2.9\ndrag 746,526 391,420 391,181\nwait 2.9\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("hammer_metal.mp3").size(), 2u);
             EXPECT_TRUE(popupFillsBoard(end, "GnR_FencePopBG.png"));
             // The struck nail has its struck picture: the first of the others is
             // nail 2, in its hole.
             EXPECT_EQ(Dump::opacity(end.node("GnR_FencePopScrew1.png", 1)), 255) << "nail 2";
         }},
    });
}

TEST(GardenRepair, FountainPieces) {
    const std::string scooped =
        kOpenFountain + "drag @GnR_PopFountainShovel1.png 283,128\nwait 1.8\n";
    playCases({
        {"only the middle heap takes the shovel",
         kOpenFountain + "drag @GnR_PopFountainShovel1.png 427,60 300,70\nwait 0.5\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_TRUE(run.played("pick_cement.mp3").empty());
             expectNodeAt(end.node("GnR_PopFountainShovel1.png"), 467, 149);
         }},
        {"the empty shovel over the crack does nothing",
         kOpenFountain +
             "drag @GnR_PopFountainShovel1.png 560,400 520,380 600,420 in 1\nwait 0.5\n",
         [](const LevelRun&, const Dump& end) {
             EXPECT_EQ(Dump::opacity(end.node("GnR_PopFountainCement.png")), 0);
         }},
        {"a lifted shovel keeps the cement it spread",
         scooped + "drag @GnR_PopFountainShovel2.png 560,400 540,390 in 0.2\nwait 0.5\n",
         [](const LevelRun& run, const Dump& end) {
             const int cement = Dump::opacity(end.node("GnR_PopFountainCement.png"));
             EXPECT_GT(cement, 0);
             EXPECT_LT(cement, 250);
             EXPECT_EQ(cement % 10, 0);
             EXPECT_TRUE(run.played("Joint the broken part.mp3").empty());
         }},
        {"the swan picked but not yet on the fountain does not start the water",
         scooped +
             "drag @GnR_PopFountainShovel2.png 560,400 520,380 600,420 520,380 600,420 in 1.5\n"
             "wait 0.7\ntap @GnR_PopFountainSwan.png\nwait 0.5\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_TRUE(run.played("fountain.mp3").empty());
             expectNodeAt(end.node("GnR_PopFountainSwan.png"), 721, 296);
             EXPECT_EQ(Dump::opacity(end.node("GnR_PopFountainSwan.png")), 255);
         }},
    });
}

TEST(GardenRepair, GateAndBenchPieces) {
    const std::string benchOpen = kOpenBench;
    const std::string benchBinned = kOpenBench +
                                    "drag 303,336 916,582\nwait 0.9\ndrag 692,372 916,582\n"
                                    "wait 0.9\ndrag 492,92 916,582\nwait 3.3\n";
    playCases({
        {"the fallen gate let go short of the bin comes back",
         kOpenGate + "drag 527,574 300,650\nwait 0.5\n",
         [](const LevelRun& run, const Dump& end) {
             expectNodeAt(end.node("GnR_GatePop_Gate2.png", 3), 527, 574);
             EXPECT_TRUE(run.played("trash_garbage.mp3").empty());
         }},
        {"the screwdriver over free holes drives nothing",
         kGateScrews + "drag 652,463 331,186\nwait 2.4\ndrag 754,473 331,80\nwait 0.5\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_TRUE(run.played("screw.mp3").empty());
             EXPECT_EQ(Dump::opacity(end.node("GnR_GatePop_GateScrew1.png", 2)), 250);
             expectNodeAt(end.node("TRComputer_PcDismiss1.png"), 754, 473);
         }},
        {"a screw over a hole that holds one is not taken",
         kGateScrews + "drag 652,463 331,186\nwait 2.4\ndrag 754,473 331,186\nwait 5.1\n"
                       "drag 688,441 331,186\nwait 0.5\n",
         [](const LevelRun&, const Dump& end) {
             // Screw 1 is driven and shows its driven picture: screw 2 and hole
             // 2 come next among the others.
             expectNodeAt(end.node("GnR_GatePop_GateScrew1.png", 2), 688, 441);
             EXPECT_EQ(Dump::opacity(end.node("GnR_GatePop_GateScrew1.png", 3)), 0) << "hole 2";
         }},
        {"the fourth plank never reacts", benchOpen + "drag 512,193 916,582\nwait 0.5\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_TRUE(run.played("trash_garbage.mp3").empty());
             expectNodeAt(end.node("GnR_PopBenchWoodOld.png", 2), 512, 193);
         }},
        {"old planks go in any order",
         kOpenBench + "drag 492,92 916,582\nwait 0.9\ndrag 692,372 916,582\nwait 0.9\n"
                      "drag 303,336 916,582\nwait 3.3\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("put new wood strips.mp3").size(), 1u);
             expectNodeAt(end.node("GnR_PopBenchWood.png", 3), 519, 523);
         }},
        {"the new plank over the filled gap is not taken",
         benchBinned + "drag 519,523 507,328\nwait 1.7\ndrag 519,523 507,328\nwait 0.5\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("wood_put.mp3").size(), 1u);
             expectNodeAt(end.node("GnR_PopBenchWood.png", 3), 519, 523);
             EXPECT_EQ(Dump::opacity(end.node("GnR_PopBenchWood.png", 2)), 0) << "gap 2";
         }},
    });
}

}  // namespace
