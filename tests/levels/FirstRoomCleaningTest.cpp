// Level 11, the first living-room cleaning, played through the headless
// runner from `--level 11` with touches only: the six popups, their tools in
// turn, and the completion.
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

// The looping work sounds, as real (silent) clips, so that each start and
// stop shows in the trace.
const std::vector<std::string> kWorkSounds = {"GREEN BRUSH.mp3",   "DUSTER.mp3", "Sponge Rub.mp3",
                                              "HAND_CLEANING.mp3", "dryer.mp3",  "Rub.mp3"};

const leveltest::LevelHarness play{11, kWorkSounds};

// A drag from `tool` that swings `swings` times 4 units either side of the
// fixed point (x, y), `seconds` long.
std::string swing(const std::string& tool, int x, int y, int swings, double seconds) {
    std::string s = "drag " + tool + " " + std::to_string(x) + "," + std::to_string(y);
    for (int k = 0; k < swings; ++k)
        s += " " + std::to_string(x + (k % 2 == 0 ? 4 : -4)) + "," + std::to_string(y);
    return s + " in " + std::to_string(seconds) + "\n";
}

std::size_t praises(const LevelRun& run) {
    return leveltest::praiseCount(run);
}

TEST(FirstRoomCleaning, PlayedByTouchFromItsStartToTheCompletionPopup) {
    LevelRun run = play(leveltest::scriptFile("level11/playthrough.txt"));

    const std::vector<std::string> voices = {
        "Please help me to clean my.mp3",
        "living room.mp3",
        "Stairs looks so messy. Let's clean it.mp3",
        "Add Some Liquid Drops.mp3",
        "Drag Water Spray.mp3",
        "Rub brush on liquid drops.mp3",
        "Drag and Move Wiper on Bubbles.mp3",
        "let's clean dust of the frames.mp3",
        "Drag and rub the brush.mp3",
        "Drag Water Spray.mp3",
        "wipe the frame with cloth.mp3",
        "remove spider webs from sofa.mp3",
        "drag and rub the machine.mp3",
        "Drag and rub the brush.mp3",
        "clean the spoil table.mp3",
        "drag and drop the glass in bin.mp3",
        "Add Some Liquid Drops.mp3",
        "Drag and rub the brush.mp3",
        "Drag and Move Wiper on Bubbles.mp3",
        "let's clean the chair.mp3",
        "rub the cloth to remove dirt.mp3",
        "Arrange the books in bookshelf.mp3",
        "drag and drop the books.mp3",
    };
    EXPECT_EQ(run.playedOf(voices), voices);
    EXPECT_EQ(run.played("put.mp3").size(), 5u) << "one per book";
    EXPECT_EQ(praises(run), 6u) << "one step burst a task";

    EXPECT_GE(leveltest::expectEveryOneStopped(run, kWorkSounds), 6);

    leveltest::expectTasksEndInTurn(run, {{"after-stairs.json", "FRClean_Stairs2.png"},
                                          {"after-frames.json", "FRClean_Frame2.png"},
                                          {"after-sofa.json", "FRClean_Sofa2.png"},
                                          {"after-table.json", "FRClean_Table2.png"},
                                          {"after-armchair.json", "FRClean_Chair2.png"},
                                          {"end.json", "FRRepair_MiscObj2.png"}});
    const Dump end = run.dump("end.json");
    const leveltest::Json& cupboard = end.node("FRRepair_MiscObj2.png");
    EXPECT_EQ(Dump::x(cupboard), 900);
    EXPECT_EQ(Dump::y(cupboard), 443);
}

// A tool or book that has done its part is not taken again: no step ends
// twice and nothing counts twice.
TEST(FirstRoomCleaning, WhatHasDoneItsPartIsNotTakenAgain) {
    const std::string stairsSprayed =
        kIntro +
        "tap @FRClean_Stairs1.png\nwait 3\n"
        "down @Layer_Tools_Box_3.png\nmove 233,126\nwait 1.3\nmove 258,336\nwait 1.3\n"
        "move 265,519\nwait 0.2\nup 265,519\nwait 1.6\n";
    const std::string sofaDried = kIntro + "tap @FRClean_Sofa1.png\nwait 2.6\n" +
                                  "drag @FRCSofaPop_Dryer.png 709,400 " +
                                  [] {
                                      std::string s;
                                      for (int k = 0; k < 140; ++k)
                                          s += k % 2 == 0 ? "713,400 " : "705,400 ";
                                      for (int k = 0; k < 140; ++k)
                                          s += k % 2 == 0 ? "222,335 " : "214,335 ";
                                      return s;
                                  }() +
                                  "in 6\n";
    struct Case {
        const char* name;
        std::string script;
        const char* voice;  // counted
        std::size_t times;
        std::size_t praise;
    };
    const Case cases[] = {
        // During the spray's puffs on the first patch its slot is empty and
        // the spray is busy: a touch there takes nothing, so the second
        // patch is not sprayed in the same cycle.
        {"the stairs' spray during its puffs",
         stairsSprayed + "down @Layer_Tools_Box_4.png\nmove 233,126\nup 233,126\nwait 0.3\n"
                         "down 771,155\nmove 258,336\nup 258,336\nwait 3\n",
         "SPRAY.mp3", 2, 0},
        // The dryer, fading after its step, is not taken again: the brush's
        // voice comes once.
        {"the sofa's fading dryer",
         sofaDried + "down @FRCSofaPop_Dryer.png\nmove 709,400\nmove 218,335\nup 218,335\nwait 2\n",
         "Drag and rub the brush.mp3", 1, 0},
        // Book 1, taken again while it glides to its place, does not count a
        // second time: four books placed do not end the task.
        {"a gliding book",
         kIntro + "tap @FRClean_Cupboard1.png\nwait 2.6\n"
                  "drag @FRCCupboardPop_Book1.png 766,530\n"
                  "down 766,530\nmove 700,500\nmove 766,530\nup 766,530\nwait 0.4\n"
                  "drag @FRCCupboardPop_Book2.png 729,530\nwait 0.4\n"
                  "drag @FRCCupboardPop_Book3.png 763,340\nwait 0.4\n"
                  "drag @FRCCupboardPop_Book4.png 729,337\nwait 4\n",
         "put.mp3", 4, 0},
        // The armchair's cloth, fading after the end, rubs nothing more.
        // 251 moves end the task; the cloth then fades for 1 s.
        {"the armchair's fading cloth",
         kIntro + "tap @FRClean_Chair1.png\nwait 2.6\ndown @FRCFramePop_Tool2.png\n" +
             [] {
                 std::string s;
                 for (int k = 0; k < 251; ++k)
                     s += k % 2 == 0 ? "move 490,369\n" : "move 482,369\n";
                 return s;
             }() +
             "up 486,369\nwait 0.2\n"
             "down @FRCFramePop_Tool2.png\nmove 486,369\nmove 490,369\nup 490,369\nwait 5\n",
         "rub the cloth to remove dirt.mp3", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script);
        EXPECT_EQ(run.played(c.voice).size(), c.times);
        EXPECT_EQ(praises(run), c.praise);
    }
}

// The stairs end once, by whichever ending comes first.
TEST(FirstRoomCleaning, TheStairsEndOnceWhicheverEndingComesFirst) {
    LevelRun run = play(
        kIntro +
        "tap @FRClean_Stairs1.png\nwait 3\n"
        "down @Layer_Tools_Box_3.png\nmove 233,126\nwait 1.3\n"
        "move 258,336\nwait 1.3\nmove 265,519\nwait 0.2\nup 265,519\n"
        "wait 1.6\n"
        "down @Layer_Tools_Box_4.png\nmove 233,126\nwait 2.1\n"
        "move 258,336\nwait 2.1\nmove 265,519\nwait 0.1\nup 265,519\n"
        "wait 2.5\n" +
        std::string("drag @Layer_Tools_Box_1.png ") +
        [] {
            std::string s;
            const std::pair<int, int> spots[] = {{212, 135}, {200, 342}, {310, 342},
                                                 {190, 530}, {270, 528}, {350, 530}};
            for (const auto& [x, y] : spots)
                for (int k = 0; k < 40; ++k)
                    s += std::to_string(x + (k % 2 == 0 ? 4 : -4)) + "," + std::to_string(y) + " ";
            return s;
        }() +
        "in 10\nwait 0.6\n" + swing("@Layer_Tools_Box_2.png", 212, 135, 60, 3) + "wait 0.4\n" +
        swing("@Layer_Tools_Box_2.png", 258, 336, 60, 3) + "wait 0.4\n" +
        swing("@Layer_Tools_Box_2.png", 265, 519, 60, 3) + "wait 0.4\n" +
        swing("@Layer_Tools_Box_2.png", 265, 519, 60, 3) +
        "wait 4\n"
        "dump end.json\n");
    EXPECT_EQ(praises(run), 1u) << "one step burst";
    EXPECT_TRUE(run.dump("end.json").shown("FRClean_Stairs2.png"));
}

// A stairs tool let go goes home to its slot, whether on its way or once it
// has taken up the finger again after a pour or a spray, and is taken from
// there again: each patch is poured and sprayed once, and the brush's slot
// takes nothing before its step.
TEST(FirstRoomCleaning, AStairsToolLetGoGoesHomeAndIsTakenAgain) {
    LevelRun run = play(leveltest::scriptFile("level11/stairs-releases.txt"));
    struct Case {
        const char* dump;
        const char* slot;
        const char* tool;  // what the stairs tool shows in that step
    };
    const Case cases[] = {
        {"bottle-home.json", "Layer_Tools_Box_3.png", "Layer_tool_3_1.png"},
        {"bottle-home-again.json", "Layer_Tools_Box_3.png", "Layer_tool_3_1.png"},
        {"spray-home.json", "Layer_Tools_Box_4.png", "Layer_tool_4_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dump);
        const Dump dump = run.dump(c.dump);
        EXPECT_TRUE(dump.shown(c.slot));
        EXPECT_GT(Dump::x(dump.node(c.tool)), 10000.0) << "parked off the board";
    }
    EXPECT_EQ(run.played("LiquidDrop.mp3").size(), 3u);
    EXPECT_EQ(run.played("SPRAY.mp3").size(), 2u * 3u) << "two puffs a patch";
    EXPECT_EQ(run.played("Rub brush on liquid drops.mp3").size(), 1u);
    EXPECT_EQ(run.played("tap.mp3").size(), 1u + 3u + 2u)
        << "the room, three picks of the bottle, two of the spray";
}

}  // namespace
