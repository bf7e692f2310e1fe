// Level 6, the second living-room repair, played through the headless runner
// from `--level 6` with touches only; the scene dumps of the scripts show the
// places, marks and z-orders of the pieces.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LevelRunSupport.h"

namespace {

using leveltest::Dump;
using leveltest::Json;
using leveltest::LevelRun;
using leveltest::runLevel;

const std::string kIntro = leveltest::scriptFile("shared/close-intro.txt");

std::string opened(const char* roomPicture, double wait = 0.6) {
    return kIntro + "tap @" + roomPicture + "\nwait " + std::to_string(wait) + "\n";
}

LevelRun play(const std::string& script) {
    LevelRun run = runLevel(6, script);
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    return run;
}

std::size_t count(const LevelRun& run, const std::string& file) {
    return run.played(file).size();
}

// The task arrows over the room (the hint layer parks its own far away).
int arrowsShown(const Dump& dump) {
    int shown = 0;
    for (const Json* arrow : dump.all("hintArrow.png"))
        if (Dump::visible(*arrow) && Dump::y(*arrow) < 1000) ++shown;
    return shown;
}

// A popup is shut when its full-screen background (the k-th node of that
// picture: the lamp's popup shows the clock's) has no size left.
bool shut(const Dump& dump, const char* background, int k = 1) {
    return Dump::boxW(dump.node(background, k)) == 0;
}

void expectAt(const Json& node, double x, double y) {
    EXPECT_NEAR(Dump::x(node), x, 1e-3);
    EXPECT_NEAR(Dump::y(node), y, 1e-3);
}

// The tasks' scripts up to a given moment, as the playthrough plays them.
const std::string kFloorCut = opened("SRRepair_FloorBreak.png") +
                              "drag @SRFloor_StripPart2.png 697,164\nwait 1.7\n"
                              "drag @SRFloor_Cutter.png @SRFloor_NewStripHalf.png\n";
const std::string kFloorDone =
    kFloorCut + "wait 19.2\ndrag @SRFloor_NewStrip.png 458,379\nwait 4.8\n";
const std::string kPotPlanted = opened("SRRepair_Pot1.png") +
                                "drag @SRPot_Plant1.png @SRPot_BlueBucket1.png\nwait 2\n"
                                "drag @SRPot_Shovel.png @SRPot_ClayBucket1.png\nwait 1\n"
                                "drag @SRPot_Shovel.png 452,296\nwait 3.7\n"
                                "drag @SRPot_Plant2.png 452,296\n";
const std::string kClockGlassOff =
    opened("SRRepair_Clock1.png") + "drag @SRClock_Glass.png 759,106\nwait 0.4\n";
const std::string kClockPiecesOut = kClockGlassOff +
                                    "drag 600,350 776,80\nwait 0.4\n"
                                    "drag 530,310 776,80\nwait 0.4\n"
                                    "drag 440,331 776,80\nwait 0.7\n";
const std::string kClockBatteryComing = kClockPiecesOut +
                                        "drag 830,116 517,423\nwait 0.4\n"
                                        "drag 690,135 517,423\nwait 0.4\n"
                                        "drag 640,106 517,423\nwait 0.7\n"
                                        "drag @SRClock_PlateGlass.png 517,424\n";
// `n` taps on the pump's handle, each after the stroke before has ended.
std::string pumpStrokes(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "tap 830,420\nwait 2.9\n";
    return s;
}
const std::string kLampShadeOff =
    opened("SRRepair_Lamp1.png") + "drag @SRPopLamp_0.png 799,200\nwait 0.4\n";
const std::string kTvTurned = opened("SRRepair_TV1.png") + "tap @SRTV_Front.png\nwait 0.6\n";

TEST(SecondRoomRepair, PlayedByTouchFromItsStartToTheCompletionPopup) {
    // The work sounds get lengths beyond their times, so that each stop
    // shows in the trace.
    struct WorkSound {
        const char* file;
        bool loop;
        double stoppedAfter;  // the first stop after the start
    };
    const WorkSound workSounds[] = {
        {"wood_saw_cut.mp3", false, 8},
        {"water_plant.mp3", true, 4.5},
        // The clock's completion stops it 0.1 s before its own timer would.
        {"clock_ticking.mp3", false, 6.9},
    };
    std::vector<std::string> clips;
    for (const WorkSound& w : workSounds) clips.push_back(w.file);
    const LevelRun run =
        leveltest::runWithSounds(6, leveltest::scriptFile("level06/playthrough.txt"), clips);

    const std::vector<std::string> voices = {
        "Please help me to repair my.mp3",
        "living room.mp3",
        "fix the broken floor.mp3",
        "attach the new flooring.mp3",
        "well done! the floor is fixed!.mp3",
        "fix the sofa.mp3",
        "fill some air in sofa.mp3",
        "fix the plant pot.mp3",
        "add fertilizer in the pot.mp3",
        "add some water in the plant.mp3",
        "now fix the broken wall clock.mp3",
        "take out the glass.mp3",
        "remove the broken pieces.mp3",
        "arrange pieces at the right places.mp3",
        "attach the glass back on the clock.mp3",
        "put a new cell into the clock.mp3",
        "fix the broken lamp.mp3",
        "remove the broken lamp.mp3",
        "attach the new lamp.mp3",
        "attach all 3 plug pins.mp3",
    };
    EXPECT_EQ(run.playedOf(voices), voices);

    // On time: each sentence after the event it follows.
    const std::vector<leveltest::PlayedAfter> onTime = {
        {"fix the broken floor.mp3", "tap.mp3", 0, 0.5},  // the room tap, then the scale-up
        {"attach the new flooring.mp3", "wood_saw_cut.mp3", 0, 18.7},
        {"fill some air in sofa.mp3", "fix the sofa.mp3", 0, 1.03},
        {"add fertilizer in the pot.mp3", "put_plant_in_bucket.mp3", 0, 1.6},
        {"add some water in the plant.mp3", "put_new_plant_into_pot.mp3", 0, 0.5},
        {"take out the glass.mp3", "now fix the broken wall clock.mp3", 0, 2.18},
        {"remove the broken pieces.mp3", "glass_put_in_plate.mp3", 0, 1.36},
        {"arrange pieces at the right places.mp3", "broken_pieces_put.mp3", 2, 0.3},
        {"attach the glass back on the clock.mp3", "put_back_pieces.mp3", 2, 0.3},
        {"put a new cell into the clock.mp3", "glass_put_in_plate.mp3", 1, 2.3},
        {"clock_ticking.mp3", "put_cell.mp3", 0, 1.3},
        {"remove the broken lamp.mp3", "fix the broken lamp.mp3", 0, 1.39},
    };
    leveltest::expectPlayedOnTime(run, onTime);

    // Every work sound starts once and is stopped on time.
    std::map<long, double> firstStop;
    for (const std::string& line : run.result.events("effect_stop")) {
        const long id = std::atol(runnertest::field(line, "id").c_str());
        if (firstStop.count(id) == 0)
            firstStop[id] = std::atof(runnertest::field(line, "t").c_str());
    }
    for (const WorkSound& w : workSounds) {
        SCOPED_TRACE(w.file);
        std::size_t starts = 0;
        for (const leveltest::Effect& e : run.effects()) {
            if (e.file != w.file) continue;
            ++starts;
            EXPECT_EQ(e.loop, w.loop);
            ASSERT_EQ(firstStop.count(e.id), 1u) << "started at " << e.t;
            EXPECT_NEAR(firstStop[e.id] - e.t, w.stoppedAfter, 0.02);
        }
        EXPECT_EQ(starts, 1u);
    }
    // A step burst with its praise for every task but the sofa.
    EXPECT_EQ(leveltest::praiseCount(run), 5u);

    // Each task ends once, in its turn: its popup shut, its arrow gone, the
    // room object repaired (the floor board hidden); the level completes
    // once, after the sixth.
    struct End {
        const char* dump;
        const char* popup;
        int popupNode;
        const char* repaired;  // null: the floor board is hidden
    };
    const End ends[] = {
        {"after-floor.json", "SRFloor_BG.png", 1, nullptr},
        {"after-sofa.json", "SRSofa_BG.png", 1, "SRRepair_Sofa2.png"},
        {"after-pot.json", "SRPot_BG.png", 1, "SRRepair_Pot2.png"},
        {"after-clock.json", "SRClock_BG.png", 1, "SRRepair_Clock2.png"},
        {"after-lamp.json", "SRClock_BG.png", 2, "SRRepair_Lamp2.png"},
        {"after-tv.json", "SRTV_BG.png", 1, "SRRepair_TV2.png"},
    };
    const std::vector<double> done = leveltest::completionTimes(run);
    ASSERT_EQ(done.size(), 1u);
    int left = 6;
    for (const End& e : ends) {
        SCOPED_TRACE(e.dump);
        const Dump dump = run.dump(e.dump);
        EXPECT_TRUE(shut(dump, e.popup, e.popupNode));
        if (e.repaired != nullptr)
            EXPECT_TRUE(dump.shown(e.repaired));
        else
            EXPECT_FALSE(dump.shown("SRRepair_FloorBreak.png"));
        EXPECT_EQ(arrowsShown(dump), --left);
        EXPECT_EQ(dump.time() > done[0], left == 0) << "complete only after the sixth";
    }
    const Dump last = run.dump("after-tv.json");
    EXPECT_TRUE(last.shown("HS_CmpBtn2.png")) << "the completion popup";
    EXPECT_EQ(Dump::opacity(last.node("SRRepair_TV2.png")), 255);
}

// Room taps: one popup at a time, the first object in task order whose
// arrow shows, none while a popup opens, is open or closes, and never a
// task whose popup is closing (the floor's, the pot's and the clock's
// arrows go only after their shrink).
TEST(SecondRoomRepair, RoomTapsOpenOneTaskAtATimeAndNeverOneThatIsClosing) {
    // (700, 330) lies on the sofa and on the lamp behind it.
    const std::string sofaDone = opened("SRRepair_Sofa1.png") + pumpStrokes(5);
    struct Case {
        const char* name;
        std::string script;
        const char* opening;  // the sentence that opens the task tapped last
        std::size_t openings;
        const char* shrinking;  // a popup caught in its shrink at the last tap
        int shrinkingNode;
    };
    const Case cases[] = {
        {"a second tap within the lock",
         kIntro + "tap @SRRepair_FloorBreak.png\nwait 0.2\ntap @SRRepair_Pot1.png\nwait 1\n",
         "fix the plant pot.mp3", 0, nullptr, 0},
        {"another object while a popup is open",
         kIntro + "tap @SRRepair_FloorBreak.png\nwait 1\ntap 297,558\nwait 1\n",
         "fix the plant pot.mp3", 0, nullptr, 0},
        {"the sofa before the lamp behind it", kIntro + "tap 700,330\nwait 1\n",
         "fix the broken lamp.mp3", 0, nullptr, 0},
        {"the lamp once the sofa is done", sofaDone + "wait 0.6\ntap 700,330\nwait 1\n",
         "fix the broken lamp.mp3", 1, nullptr, 0},
        {"the floor while its popup shrinks",
         kFloorCut + "wait 19.2\ndrag @SRFloor_NewStrip.png 458,379\nwait 3.8\n"
                     "dump shrinking.json\ntap 121,156\nwait 1\n",
         "fix the broken floor.mp3", 1, "SRFloor_BG.png", 1},
        {"the sofa while its popup shrinks",
         opened("SRRepair_Sofa1.png") + pumpStrokes(4) +
             "tap 830,420\nwait 3\ndump shrinking.json\ntap @SRRepair_Sofa1.png\nwait 1\n",
         "fix the sofa.mp3", 1, "SRSofa_BG.png", 1},
        {"the plant pot while its popup shrinks",
         kPotPlanted + "wait 1\ndrag 600,600 452,296\nwait 5.4\n"
                       "dump shrinking.json\ntap 297,558\nwait 1\n",
         "fix the plant pot.mp3", 1, "SRPot_BG.png", 1},
        {"the clock while its popup shrinks",
         kClockBatteryComing + "wait 2.8\ndrag @SRClock_Battery.png 516,401\nwait 8.15\n"
                               "dump shrinking.json\ntap 523,610\nwait 1\n",
         "now fix the broken wall clock.mp3", 1, "SRClock_BG.png", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script);
        EXPECT_EQ(count(run, c.opening), c.openings);
        if (c.shrinking != nullptr) {
            const double w =
                Dump::boxW(run.dump("shrinking.json").node(c.shrinking, c.shrinkingNode));
            EXPECT_GT(w, 0) << "not yet shut";
            EXPECT_NE(w, 1024) << "no longer open (its back-in ease first swells it)";
        }
    }
    // The first case's floor popup opened once and no other did.
    EXPECT_EQ(count(play(cases[0].script), "fix the broken floor.mp3"), 1u);
}

// The old plant is taken only where it stands: dropped into the bucket it
// glides there, then waits hidden in the pot as the planted plant until the
// shovel has come in 1.8 s later; a touch there meanwhile takes nothing.
TEST(SecondRoomRepair, OldPlantIsNotTakenAgainAfterItsDrop) {
    const std::string dropped =
        opened("SRRepair_Pot1.png") + "down @SRPot_Plant1.png\nmove 752,169\nup 752,169\n";
    struct Case {
        const char* name;
        std::string afterDrop;
    };
    const Case cases[] = {
        {"while it glides into the bucket", "drag 752,170 752,169 in 0.1\n"},
        {"hidden in the pot", "wait 0.5\ndrag 452,296 752,169 in 0.1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(dropped + c.afterDrop + "wait 2\ndump shovel.json\n");
        EXPECT_EQ(count(run, "put_plant_in_bucket.mp3"), 1u);
        EXPECT_EQ(count(run, "add fertilizer in the pot.mp3"), 1u);
        const Dump dump = run.dump("shovel.json");
        const Json planted = dump.node("SRPot_Plant2.png");
        EXPECT_FALSE(Dump::visible(planted));
        expectAt(planted, 452, 296);
        expectAt(dump.node("SRPot_Shovel.png"), 797, 399);
    }
}

// The new battery glides into its slot after its drop; taken again on the
// way it would run its step a second time.
TEST(SecondRoomRepair, NewBatteryIsNotTakenAgainWhileItGlidesIntoItsSlot) {
    LevelRun run = play(kClockBatteryComing +
                        "wait 2.8\n"
                        "down @SRClock_Battery.png\nmove 516,401\nup 516,401\n"
                        "drag 516,401 600,300 516,401 in 0.2\n"
                        "wait 10\n"
                        "dump end.json\n");
    EXPECT_EQ(count(run, "put_cell.mp3"), 1u);
    EXPECT_EQ(count(run, "clock_ticking.mp3"), 1u);
    EXPECT_EQ(leveltest::praiseCount(run), 1u);
    const Dump end = run.dump("end.json");
    EXPECT_TRUE(shut(end, "SRClock_BG.png"));
    EXPECT_TRUE(end.shown("SRRepair_Clock2.png"));
    EXPECT_EQ(arrowsShown(end), 5);
}

}  // namespace
