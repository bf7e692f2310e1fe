// Level 3, the garden repair, played through the headless runner from
// `--level 3` with touches only; the scene dumps of the scripts show the
// marks and places of the pieces, and the mower's debug lines its ticks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "LevelRunSupport.h"

namespace {

using leveltest::completionTimes;
using leveltest::Dump;
using leveltest::expectNodeAt;
using leveltest::LevelRun;
using leveltest::popupFillsBoard;
using leveltest::popupHasNoSize;
using leveltest::runLevel;
using leveltest::taskArrowsOverRoom;

const std::string kIntro = leveltest::scriptFile("shared/close-intro.txt");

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

const std::vector<std::string> kWorkSounds = {"lawn-mower.mp3", "screw.mp3", "fountain.mp3"};

LevelRun play(const std::string& script) {
    LevelRun run = runLevel(3, script);
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    return run;
}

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

    // The second voice of each opening comes its gap after the first.
    leveltest::expectPlayedOnTime(
        run, {
                 {"Add some cement.mp3", "fix the fountain.mp3", 0, 1.8},
                 {"put broken gate into bin.mp3", "fix the gate.mp3", 0, 1},
                 {"drag and drop broken part into bin.mp3", "fix the bench.mp3", 0, 1.6},
                 {"arrange all fence parts.mp3", "fix the fence.mp3", 0, 1.6},
                 {"tap on the buttons.mp3", "mow the lawn properly.mp3", 0, 2},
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

}  // namespace
