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

using leveltest::kIntro;
using leveltest::opened;

const leveltest::LevelHarness play{6};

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

// The first visible node showing `picture` (a raised piece is drawn, and
// dumped, after the others).
Json visibleNode(const Dump& dump, const char* picture) {
    for (const Json* n : dump.all(picture))
        if (Dump::visible(*n)) return *n;
    ADD_FAILURE() << "no visible node shows " << picture;
    return Json();
}

bool handShown(const Dump& dump) {
    return Dump::x(dump.node("HandHint.png")) < 2000;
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

// The saw and the new strip are taken only at rest: not while they slide
// in, the saw not while it cuts; a saw released short of the board goes
// back and hides its cut lines again; the plate leaves for good.
TEST(SecondRoomRepair, FloorToolsAreTakenOnlyAtRest) {
    LevelRun run = play(opened("SRRepair_FloorBreak.png") +
                        "drag @SRFloor_StripPart2.png 697,164\n"
                        "wait 0.5\n"
                        "drag @SRFloor_Cutter.png @SRFloor_NewStripHalf.png\n"  // sliding in
                        "wait 1\n"
                        "dump saw-rest.json\n"
                        "down @SRFloor_Cutter.png\nmove 900,650\n"
                        "dump saw-held.json\n"
                        "up 900,650\n"
                        "wait 0.5\n"
                        "dump saw-back.json\n"
                        "drag @SRFloor_Cutter.png @SRFloor_NewStripHalf.png\n"
                        "wait 2\n"
                        "drag @SRFloor_Cutter.png 900,650\n"  // cutting
                        "wait 16\n"
                        "drag @SRFloor_NewStrip.png 458,379\n"  // sliding in
                        "wait 2\n"
                        "dump strip-rest.json\n");
    EXPECT_EQ(count(run, "wood_saw_cut.mp3"), 1u);
    EXPECT_EQ(count(run, "well done! the floor is fixed!.mp3"), 0u);
    // The room tap, the strip, the saw twice (one miss), and nothing more.
    EXPECT_EQ(count(run, "tap.mp3"), 4u);

    const Dump rest = run.dump("saw-rest.json");
    expectAt(rest.node("SRFloor_Cutter.png"), 795, 348);
    EXPECT_FALSE(Dump::visible(rest.node("SRFloor_CutHint.png")));
    expectAt(rest.node("WashingPop_Plate.png"), 781 + 800, 133);
    EXPECT_TRUE(Dump::visible(run.dump("saw-held.json").node("SRFloor_CutHint.png")));
    const Dump back = run.dump("saw-back.json");
    EXPECT_FALSE(Dump::visible(back.node("SRFloor_CutHint.png")));
    expectAt(back.node("SRFloor_Cutter.png"), 795, 348);
    EXPECT_TRUE(handShown(back));

    const Dump strip = run.dump("strip-rest.json");
    expectAt(strip.node("SRFloor_NewStrip.png", 2), 752, 322);
    EXPECT_EQ(Dump::actions(strip.node("SRFloor_NewStrip.png", 2)), 0);
    EXPECT_TRUE(Dump::visible(strip.node("SRFloor_BrownStrip.png")));
    EXPECT_FALSE(Dump::visible(strip.node("SRFloor_NewStripHalf.png")));
}

// The pump takes a tap only on its handle and only between strokes; the
// first stroke leaves the sofa as flat as before, and the fifth closes the
// popup 2.8 s after its tap, with no burst.
TEST(SecondRoomRepair, SofaPumpTakesFiveStrokesOnItsHandleOnly) {
    LevelRun run = play(opened("SRRepair_Sofa1.png") +
                        "tap 812,150\n"  // the pump, below its handle
                        "wait 0.5\n"
                        "tap 830,420\n"
                        "wait 1\n"
                        "tap 830,420\n"  // during the stroke
                        "wait 1.9\n"
                        "dump one.json\n" +
                        pumpStrokes(1) + "dump two.json\n" + pumpStrokes(2) +
                        "tap 830,420\n"
                        "wait 2.7\n"
                        "dump fifth.json\n"
                        "wait 0.7\n"
                        "dump closed.json\n");
    EXPECT_EQ(count(run, "air_pump.mp3"), 5u);
    EXPECT_EQ(count(run, "sofa_increase_after_fill_air.mp3"), 5u);
    EXPECT_TRUE(run.dump("one.json").shown("SRSofa_FillSofa1.png"));
    EXPECT_TRUE(run.dump("two.json").shown("SRSofa_FillSofa2.png"));
    const Dump fifth = run.dump("fifth.json");
    EXPECT_TRUE(fifth.shown("SRSofa_FillSofa5.png"));
    EXPECT_EQ(Dump::boxW(fifth.node("SRSofa_BG.png")), 1024) << "still open";
    const Dump closed = run.dump("closed.json");
    EXPECT_TRUE(shut(closed, "SRSofa_BG.png"));
    EXPECT_TRUE(closed.shown("SRRepair_Sofa2.png"));
    EXPECT_EQ(leveltest::praiseCount(run), 0u);
}

// The shovel fills only at the first clay bucket and empties only when
// full; the new plant and the jug are not taken while they come in; in its
// step the jug answers to a touch anywhere.
TEST(SecondRoomRepair, PlantPotPartsAreTakenOnlyWhenTheirStepHasThem) {
    LevelRun run = play(opened("SRRepair_Pot1.png") +
                        "drag @SRPot_Plant1.png @SRPot_BlueBucket1.png\n"
                        "wait 2\n"
                        "down @SRPot_Shovel.png\nmove 452,296\n"  // over the pot, empty
                        "dump shovel-held.json\n"
                        "up 452,296\n"
                        "wait 0.5\n"
                        "dump shovel-back.json\n"
                        "drag @SRPot_Shovel.png @SRPot_ClayBucket1.png\n"
                        "wait 1\n"
                        "drag @SRPot_Shovel.png @SRPot_ClayBucket1.png\n"  // full: no hit
                        "wait 0.5\n"
                        "drag @SRPot_Shovel.png 452,296\n"
                        "wait 3\n"
                        "drag @SRPot_Plant2.png 452,296 in 0.2\n"  // sliding in
                        "wait 1\n"
                        "dump plant-rest.json\n"
                        "drag @SRPot_Plant2.png 452,296\n"
                        "wait 0.3\n"
                        "drag 100,700 452,296 in 0.2\n"  // the jug still coming in
                        "wait 1\n"
                        "dump jug-rest.json\n");
    EXPECT_EQ(count(run, "add_fertilizer.mp3"), 1u);
    EXPECT_EQ(count(run, "put_new_plant_into_pot.mp3"), 1u);
    EXPECT_EQ(count(run, "water_plant.mp3"), 0u);

    const Dump held = run.dump("shovel-held.json");
    expectAt(held.node("SRPot_Shovel.png"), 452, 296);
    EXPECT_EQ(Dump::opacity(held.node("SRPot_Shovel.png")), 255);
    const Dump back = run.dump("shovel-back.json");
    expectAt(back.node("SRPot_Shovel.png"), 797, 399);
    EXPECT_TRUE(handShown(back));
    EXPECT_NEAR(Dump::x(back.node("HandHint.png")), 815, 5) << "towards the clay";

    const Dump plant = run.dump("plant-rest.json");
    expectAt(plant.node("SRPot_Plant2.png", 2), 724, 268);
    EXPECT_FALSE(Dump::visible(plant.node("SRPot_Plant2.png")));
    const Dump jug = run.dump("jug-rest.json");
    expectAt(jug.node("SRPot_Jug.png"), 218, 278);
    EXPECT_EQ(Dump::opacity(jug.node("SRPot_Jug.png")), 255);

    // Now in its step, the jug comes from a touch anywhere.
    LevelRun watered = play(kPotPlanted + "wait 1\ndrag 100,700 452,296\nwait 0.5\n");
    EXPECT_EQ(count(watered, "water_plant.mp3"), 1u);
}

// The clock's hands go to the plate and back in any order; the hint points
// at the lowest-numbered hand still to move, a hand dropped anywhere on the
// face lands on its own place, and two hands under the finger both rise
// while the higher-numbered one is held.
TEST(SecondRoomRepair, ClockHandsMoveInAnyOrder) {
    LevelRun run = play(kClockGlassOff +
                        "down 506,331\n"  // hands 2 and 3 lie there
                        "dump two-held.json\n"
                        "move 700,600\n"
                        "dump two-moved.json\n"
                        "up 700,600\n"
                        "wait 0.5\n"
                        "dump two-back.json\n"
                        "down 530,310\nmove 776,80\nup 776,80\nwait 0.42\n"
                        "dump after-2.json\n"
                        "wait 0.2\n"
                        "down 600,350\nmove 776,80\nup 776,80\nwait 0.42\n"
                        "dump after-1.json\n"
                        "wait 0.2\n"
                        "drag 440,331 776,80\nwait 0.7\n"
                        "drag 640,106 350,300\nwait 0.7\n"  // hand 3, at the face's edge
                        "dump back-3.json\n");
    const Dump held = run.dump("two-held.json");
    EXPECT_EQ(Dump::z(visibleNode(held, "SRClock_Nail2.png")), 5);
    EXPECT_EQ(Dump::z(visibleNode(held, "SRClock_Nail3.png")), 5);
    const Dump moved = run.dump("two-moved.json");
    expectAt(visibleNode(moved, "SRClock_Nail3.png"), 700, 600);
    expectAt(visibleNode(moved, "SRClock_Nail2.png"), 487, 305);
    const Dump back = run.dump("two-back.json");
    expectAt(visibleNode(back, "SRClock_Nail3.png"), 481, 330);
    EXPECT_EQ(Dump::z(visibleNode(back, "SRClock_Nail3.png")), 0);
    EXPECT_EQ(Dump::z(visibleNode(back, "SRClock_Nail2.png")), 5) << "raised, not held";
    EXPECT_EQ(count(run, "broken_pieces_put.mp3"), 3u);

    // After each early drop the hand starts from the lowest hand still to
    // move; only the third drop moves the step on.
    struct Hint {
        const char* dump;
        double x, y;
    };
    for (const Hint& h : {Hint{"after-2.json", 610, 343}, Hint{"after-1.json", 481, 330}}) {
        SCOPED_TRACE(h.dump);
        const Dump dump = run.dump(h.dump);
        EXPECT_NEAR(Dump::x(dump.node("HandHint.png")), h.x, 15);
        EXPECT_NEAR(Dump::y(dump.node("HandHint.png")), h.y, 15);
    }
    EXPECT_EQ(count(run, "arrange pieces at the right places.mp3"), 1u);
    const Dump put = run.dump("back-3.json");
    expectAt(put.node("SRClock_Nail3.png"), 518, 428);
    EXPECT_TRUE(Dump::visible(put.node("SRClock_Nail3.png")));
    EXPECT_EQ(Dump::opacity(put.node("SRClock_Nail3.png", 2)), 250);
    EXPECT_EQ(count(run, "attach the glass back on the clock.mp3"), 0u);
}

// The lamp's parts come in their order: another part does nothing, the
// hidden bulb's place cannot be grabbed while the plate travels, a missed
// drop returns the part, and the arrow goes before the popup shrinks.
TEST(SecondRoomRepair, LampPartsComeInTheirOrder) {
    LevelRun run = play(opened("SRRepair_Lamp1.png") +
                        "drag @SRPopLamp_Bulb1.png 635,168\n"  // the bulb first: nothing
                        "wait 0.5\n"
                        "dump bulb-first.json\n"
                        "drag @SRPopLamp_0.png 799,200\nwait 0.4\n"
                        "drag @SRPopLamp_Bulb1.png 635,168\nwait 1\n"
                        "drag 513,439 635,168\n"  // the plate is away
                        "wait 1.3\n"
                        "down @SRPopLamp_Bulb2.png\nmove 800,500\nup 800,500\n"
                        "wait 0.4\n"
                        "dump missed.json\n"
                        "drag @SRPopLamp_Bulb2.png 513,439\nwait 0.4\n"
                        "down @SRPopLamp_1.png\nmove 519,447\nup 519,447\nwait 3.2\n"
                        "dump closing.json\n");
    const Dump first = run.dump("bulb-first.json");
    expectAt(first.node("SRPopLamp_Bulb1.png"), 513, 439);
    EXPECT_FALSE(Dump::visible(first.node("SRPopLamp_Bulb1.png", 2)));
    // The room tap, the shade, the bulb, the new bulb twice, the new shade.
    EXPECT_EQ(count(run, "tap.mp3"), 6u);
    expectAt(run.dump("missed.json").node("SRPopLamp_Bulb2.png", 2), 635, 168);
    const Dump closing = run.dump("closing.json");
    EXPECT_FALSE(shut(closing, "SRClock_BG.png", 2));
    EXPECT_TRUE(closing.shown("SRRepair_Lamp2.png"));
    EXPECT_EQ(arrowsShown(closing), 5);
}

// The TV opens silently; a plug fits only its own socket and, held over
// another, stays under the finger until the release sends it back; the
// mended TV shows its front without the screen overlay.
TEST(SecondRoomRepair, TvPlugsFitOnlyTheirOwnSockets) {
    LevelRun run = play(opened("SRRepair_TV1.png", 1.5) +
                        "dump opened.json\n"
                        "wait 0.2\n"
                        "tap @SRTV_Front.png\nwait 0.6\n"
                        "down @SRTV_Plug1.png\nmove 449,369\n"  // socket 2
                        "dump held.json\n"
                        "up 449,369\n"
                        "wait 0.4\n"
                        "dump back.json\n"
                        "drag @SRTV_Plug1.png 411,369\nwait 0.6\n"
                        "drag @SRTV_Plug2.png 449,369\nwait 0.6\n"
                        "drag @SRTV_Plug3.png 488,369\nwait 0.3\n"
                        "tap 442,343\nwait 2.8\n"
                        "dump end.json\n");
    // Nothing is said from the room tap until the first tap on the TV.
    const double roomTap = run.played("tap.mp3").at(0);
    const double opened = run.dump("opened.json").time();
    for (const leveltest::Effect& e : run.effects()) {
        if (e.t >= roomTap && e.t <= opened) {
            EXPECT_EQ(e.file, "tap.mp3");
        }
    }
    EXPECT_EQ(count(run, "attach all 3 plug pins.mp3"), 1u);
    EXPECT_EQ(count(run, "plug.mp3"), 3u);
    const Dump held = run.dump("held.json");
    expectAt(held.node("SRTV_Plug1.png"), 449, 369);
    EXPECT_FALSE(Dump::visible(held.node("SRTV_Wire2.png")));
    expectAt(run.dump("back.json").node("SRTV_Plug1.png"), 414, 157);
    const Dump end = run.dump("end.json");
    EXPECT_TRUE(shut(end, "SRTV_BG.png"));
    EXPECT_TRUE(Dump::visible(end.node("SRTV_Front.png")));
    EXPECT_FALSE(Dump::visible(end.node("SRTV_Display.png")));
    EXPECT_TRUE(end.shown("SRRepair_TV2.png"));
}

}  // namespace
