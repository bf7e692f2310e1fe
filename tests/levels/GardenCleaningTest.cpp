// Level 9, the garden cleaning, played through the headless runner from
// `--level 9` with touches only: the six popups, their tools in turn and
// their rubbing counts, and the completion.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LevelRunSupport.h"

namespace {

using leveltest::Dump;
using leveltest::LevelRun;

using leveltest::kIntro;

// The work sounds as real (silent) clips longer than their timers, so that
// each one's stop shows in the trace.
const std::vector<std::string> kWorkSounds = {"Sponge Rub.mp3", "DUSTER.mp3", "GREEN BRUSH.mp3",
                                              "dryer.mp3", "WATER CLEANING.mp3"};

const leveltest::LevelHarness play{9, kWorkSounds};

// `count` touch moves onto `target`, all in one frame.
std::string moves(const std::string& target, int count) {
    std::string s;
    for (int k = 0; k < count; ++k) s += "move " + target + "\n";
    return s;
}

bool popupOpen(const Dump& dump, const char* background) {
    return Dump::boxW(dump.node(background)) == 1024;
}

TEST(GardenCleaning, PlayedByTouchFromItsStartToTheCompletionPopup) {
    LevelRun run = play(leveltest::scriptFile("level09/playthrough.txt"));

    const std::vector<std::string> voices = {
        "Please help me to clean my.mp3",
        "garden.mp3",
        "Let's clean the dirt of the bench.mp3",
        "Drag and Drop Oil Cleaner to Oil Stains.mp3",
        "Drag Water Spray.mp3",
        "Rub Brush on oil stains.mp3",
        "Wipe Bubbles with the wiper.mp3",
        "Drop Leaf in white circle.mp3",
        "drag rake near leaves.mp3",
        "Drop Leaves in Dustbin.mp3",
        "clean the dirt of footpath with water.mp3",
        "Spread Water on Foot Path.mp3",
        "Move Dryer on foot path.mp3",
        "Drag and Drop all garbage into Dustbin.mp3",
        "Fountain looks so dirty! Let's clean it.mp3",
        "Drag Water Spray.mp3",
        "Drag and rub the brush.mp3",
        "let's clean dust of the gate.mp3",
        "Drag and rub Brush to the gate.mp3",
        "Drag and rub dryer to the gate.mp3",
        "Wipe gate with Cloth.mp3",
    };
    EXPECT_EQ(run.playedOf(voices), voices);
    EXPECT_EQ(run.played("drop-liquid-from-jug.mp3").size(), 2u) << "one pour per stain";
    EXPECT_EQ(run.played("SPRAY.mp3").size(), 2u * (2 + 6)) << "two puffs a stain or patch";

    // Work sounds play once, never looping, and each is stopped.
    EXPECT_GE(leveltest::expectEveryOneStopped(run, kWorkSounds), 10);
    for (const leveltest::Effect& e : run.effects()) EXPECT_FALSE(e.loop) << e.file;

    struct End {
        const char* dump;
        const char* clean;  // shown once the task has ended, or null
        const char* gone;   // no longer shown, or null
    };
    const End ends[] = {
        {"after-bench.json", "GC_Bench2.png", nullptr},
        {"after-leaves.json", nullptr, "GC_Leaves.png"},
        {"after-path.json", "GC_PathFlower2.png", nullptr},
        {"after-garbage.json", nullptr, "GC_Dust.png"},
        {"after-fountain.json", "GC_Fountain2.png", nullptr},
        {"end.json", "GC_Gate2.png", nullptr},
    };
    const std::vector<double> completions = leveltest::completionTimes(run);
    ASSERT_EQ(completions.size(), 1u);
    for (const End& e : ends) {
        SCOPED_TRACE(e.dump);
        const Dump dump = run.dump(e.dump);
        if (e.clean != nullptr) {
            EXPECT_TRUE(dump.shown(e.clean));
        }
        if (e.gone != nullptr) {
            EXPECT_FALSE(dump.shown(e.gone));
        }
        EXPECT_EQ(dump.time() > completions[0], std::string(e.dump) == "end.json");
    }
    EXPECT_TRUE(run.dump("end.json").shown("HS_CmpBtn2.png")) << "the completion popup";
}

// The gate's dust falls by 1 a move to each tool's floor; the step ends on
// the move that finds it there (86 moves), not before.
TEST(GardenCleaning, EachGateToolEndsItsStepOnItsCountOfMoves) {
    struct Case {
        int moves;
        int dust;
        bool stepEnds;
    };
    const Case cases[] = {{85, 170, false}, {86, 170, true}, {120, 170, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        LevelRun run = play(kIntro + "tap @GC_Gate1.png\nwait 0.6\ndown @GC_LeavesPop_Tool2.png\n" +
                            moves("518,211", c.moves) + "dump rubbed.json\nup 518,211\nwait 1.2\n");
        EXPECT_EQ(Dump::opacity(run.dump("rubbed.json").node("GC_GatePopup_Dirt.png")), c.dust);
        EXPECT_EQ(run.played("Drag and rub dryer to the gate.mp3").size(), c.stepEnds ? 1u : 0u);
    }
}

// Room taps: the bench and the fountain answer only inside their fixed
// rectangles; a finished task's popup is not opened again while it shrinks;
// a retired tool is not taken again on its way back.
TEST(GardenCleaning, TapsReachOnlyWhatIsDue) {
    std::string garbage = kIntro + "tap 950,250\nwait 0.6\n";
    for (int i = 1; i <= 10; ++i)
        garbage += "drag @GC_GarbagePopDust" + std::to_string(i) + ".png 513,411\nwait 0.3\n";
    struct Case {
        const char* name;
        std::string script;
        const char* voice;  // counted
        std::size_t times;
        std::size_t taps;  // "tap.mp3"
    };
    const Case cases[] = {
        {"the bench's picture outside its tap area", kIntro + "tap 528,461\nwait 1\n",
         "Let's clean the dirt of the bench.mp3", 0, 0},
        {"the bench inside its tap area", kIntro + "tap 200,465\nwait 1\n",
         "Let's clean the dirt of the bench.mp3", 1, 1},
        {"the fountain's picture outside its tap area", kIntro + "tap 400,500\nwait 1\n",
         "Fountain looks so dirty! Let's clean it.mp3", 0, 0},
        // The last piece ends the task; its popup waits 1.5 s and shrinks
        // for 0.5 s: taps all through it open nothing.
        {"the garbage while its popup shrinks",
         garbage + "wait 1.6\ntap 950,250\nwait 0.2\ntap 950,250\nwait 0.2\ntap 950,250\nwait 1\n",
         "Drag and Drop all garbage into Dustbin.mp3", 1, 1 + 10},
        // The hose's washing ends after 256 moves; it then goes back where
        // it was picked for 0.3 s: a touch on it then takes nothing.
        {"the hose on its way back",
         kIntro + "tap @GC_PathFlower1.png\nwait 0.6\ndown @GC_FlowerPop_Tool1.png\n" +
             moves("861,300", 256) +
             "up 861,300\ndown @GC_FlowerPop_Tool1.png\nmove 861,250\n"
             "up 861,250\nwait 1\n",
         "Move Dryer on foot path.mp3", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script);
        EXPECT_EQ(run.played(c.voice).size(), c.times);
        EXPECT_EQ(run.played("tap.mp3").size(), c.taps);
    }
}

// The broom is not taken again once the leaves task has ended, and the task
// ends once.
TEST(GardenCleaning, TheLeavesTaskEndsOnceAndItsBroomIsSpent) {
    std::string script = kIntro + "tap @GC_Leaves.png\nwait 1\n";
    const std::pair<int, int> leaves[] = {
        {81, 181},  {48, 259},  {152, 237}, {484, 194}, {727, 323}, {608, 230}, {794, 206},
        {641, 529}, {837, 477}, {79, 98},   {126, 348}, {272, 156}, {406, 62},  {63, 433},
        {105, 505}, {232, 391}, {310, 297}, {459, 293}, {353, 490}, {489, 521}, {566, 382}};
    for (int i = 1; i <= 21; ++i) {
        if (i == 17 || i == 18 || i == 21) continue;  // in the circle from the start
        const auto& [x, y] = leaves[i - 1];
        script += "down @GC_LeavesPop_Tool1.png\nmove " + std::to_string(x + 90) + "," +
                  std::to_string(y + 150) + "\nwait 1.6\nmove 556,488\nup 556,488\nwait 0.6\n";
    }
    script +=
        "wait 0.5\ndown @GC_LeavesPop_Tool2.png\nmove 406,248\nwait 0.6\nmove 720,495\n"
        "up 720,495\nwait 0.3\n"
        "down @GC_LeavesPop_Tool2.png\nmove 406,248\nwait 0.6\nmove 720,495\n"
        "up 720,495\nwait 5\ndump end.json\n";
    LevelRun run = play(script);
    EXPECT_EQ(run.played("DUST_PUT_DUSTBIN.mp3").size(), 1u);
    EXPECT_EQ(run.played("tap.mp3").size(), 1u + 18u + 1u) << "the room, 18 rake picks, one broom";
    const Dump end = run.dump("end.json");
    EXPECT_FALSE(end.shown("GC_Leaves.png"));
    EXPECT_FALSE(popupOpen(end, "GC_LeavesPopBG.png"));
}

// A broom let go goes back where it was picked; let go with the heap on it,
// broom and heap go back to where the heap was swept up, and the broom,
// picked there, still carries the heap into the bin.
TEST(GardenCleaning, ALetGoBroomGoesBackWithOrWithoutTheHeap) {
    LevelRun run = play(leveltest::scriptFile("level09/broom-releases.txt"));
    struct Case {
        const char* dump;
        double broomX, broomY;
        bool heapShown;
    };
    const Case cases[] = {
        {"broom-back.json", 902, 96, false},
        {"heap-back.json", 327, 257, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dump);
        const Dump dump = run.dump(c.dump);
        leveltest::expectNodeAt(dump.node("GC_LeavesPop_Tool2.png"), c.broomX, c.broomY);
        EXPECT_EQ(dump.shown("GC_LeavesPop_DirtBunch.png"), c.heapShown);
        leveltest::expectNodeAt(dump.node("GC_LeavesPop_DirtBunch.png"), 430, 334);
    }
    EXPECT_EQ(run.played("DUST_PUT_DUSTBIN.mp3").size(), 1u);
    EXPECT_FALSE(popupOpen(run.dump("end.json"), "GC_LeavesPopBG.png"));
}

}  // namespace
