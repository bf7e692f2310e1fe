// Level 7, the terrace repair, played through the headless runner from
// `--level 7` with touches only; the scene dumps of the scripts show the
// marks and places of the pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "LevelRunSupport.h"

namespace {

using leveltest::Dump;
using leveltest::Json;
using leveltest::LevelRun;
using leveltest::runLevel;

using leveltest::kIntro;
using leveltest::opened;

// The chair up to its needle resting beside the patches.
const std::string kChairPatchesIn = opened("TR_Chair1.png") +
                                    "drag @TRChair_Patch1.png 562,359\nwait 0.4\n"
                                    "drag @TRChair_Patch2.png 428,353\nwait 0.4\n"
                                    "drag @TRChair_Patch3.png 456,555\nwait 2.6\n";
// The computer up to its step 5: the screws waiting on the plate, the case
// screw holes empty.
const std::string kComputerScrewsBack =
    opened("TR_Computer1.png") +
    "tap 342,413\nwait 0.3\n"
    "drag @TRComputer_PcDismiss1.png @TRComputer_Screw1.png\nwait 17.1\n"
    "drag @TRComputer_RemoveObj1.png @WashingPop_Plate.png\nwait 0.4\n"
    "drag @TRComputer_RemoveObj2.png @WashingPop_Plate.png\nwait 3.6\n"
    "drag @TRComputer_AddObj1.png 507,418\nwait 0.4\n"
    "drag @TRComputer_AddObj2.png 376,454\nwait 0.4\n"
    "drag @TRComputer_AddObj3.png 618,450\nwait 3.9\n"
    "drag @TRComputer_Tester.png 507,418\nwait 10.1\n";
// The photo frame up to its step 4: the pins on the plate by the spots of
// the plate pins, the holes empty.
const std::string kPhotoPinsBack =
    opened("TR_Photo1.png") + "drag @TR_PhotoGlass.png @WashingPop_Plate.png\nwait 0.7\n" +
    [] {
        std::string s;
        for (int i = 0; i < 4; ++i)
            s += "drag @TR_PhotoHook.png "
                 "@WashingPop_Plate.png+0,-50\nwait 0.4\n";
        s += "wait 3\n";
        for (int n = 1; n <= 3; ++n)
            s +=
                "drag @TR_PhotoPart" + std::to_string(n) + ".png @WashingPop_Plate.png\nwait 0.4\n";
        return s;
    }() +
    "wait 3\ndrag @TR_FullPhoto.png 541,392\nwait 3.4\n";
// The table's spray bottle put down on the table top by hand, so that the
// script knows the moment of the drop.
const std::string kSprayed = opened("TR_Table1.png") +
                             "down @TR_PopSprayBottle.png\n"
                             "move @TR_PopTable2.png\n"
                             "up @TR_PopTable2.png\n";
// The window's first four pieces on the plate; the fifth put down by hand.
const std::string kWindowPiecesOut = opened("TR_Window1.png") + [] {
    std::string s;
    for (int k = 1; k <= 4; ++k)
        s += "drag @TR_WindowGlassPart" + std::to_string(k) +
             ".png @WashingPop_Plate.png\nwait 0.4\n";
    return s +
           "down @TR_WindowGlassPart5.png\nmove @WashingPop_Plate.png\nup @WashingPop_Plate.png\n";
}();

// The task arrows over the room (the hint layer parks its own far away).
int arrowsShown(const Dump& dump) {
    int shown = 0;
    for (const Json* arrow : dump.all("hintArrow.png"))
        if (Dump::visible(*arrow) && Dump::y(*arrow) < 1000) ++shown;
    return shown;
}

// A popup is shut when its full-screen background has no size left.
bool shut(const Dump& dump, const char* popupBackground) {
    return Dump::boxW(dump.node(popupBackground)) == 0;
}

struct Vec {
    double x, y;
    bool operator==(const Vec& o) const {
        return std::abs(x - o.x) < 1e-3 && std::abs(y - o.y) < 1e-3;
    }
};

// Where the insects that were tapped (opacity below 255) are, in drawing
// order by kind.
std::vector<Vec> deadInsects(const Dump& dump) {
    std::vector<Vec> out;
    for (const char* kind : {"1", "2", "3"})
        for (const char* frame : {"_1", "_2"})
            for (const Json* n : dump.all(std::string("TR_PopTableBug") + kind + frame + ".png"))
                if (Dump::opacity(*n) < 255) out.push_back({Dump::x(*n), Dump::y(*n)});
    return out;
}

// A pin (or plate pin) shown at (x, y).
bool hookAt(const Dump& dump, double x, double y, bool shown) {
    for (const Json* n : dump.all("TR_PhotoHook.png"))
        if (Vec{Dump::x(*n), Dump::y(*n)} == Vec{x, y} && Dump::visible(*n) == shown &&
            Dump::scaleX(*n) > 0)
            return true;
    return false;
}

bool handShown(const Dump& dump) {
    return Dump::x(dump.node("HandHint.png")) < 2000;
}

double tapsOf(const LevelRun& run, const std::string& file) {
    return static_cast<double>(run.played(file).size());
}

// Completion interstitials: the one at the level's opening aside.
std::vector<double> completions(const LevelRun& run) {
    std::vector<double> out;
    for (double t : run.javaCalls("showInterstitial"))
        if (t > 0.1) out.push_back(t);
    return out;
}

const leveltest::LevelHarness play{7};

void expectAt(const Json& node, double x, double y) {
    EXPECT_NEAR(Dump::x(node), x, 1e-3);
    EXPECT_NEAR(Dump::y(node), y, 1e-3);
}

TEST(ThirdRoomRepair, PlayedByTouchFromItsStartToTheCompletionPopup) {
    // The work sounds get lengths beyond their times, so that each stop by
    // resetSnd shows in the trace.
    struct WorkSound {
        const char* file;
        double seconds;
        bool loop;
        std::size_t starts;
    };
    const WorkSound workSounds[] = {
        {"tailer pin purtting.mp3", 8, true, 3},  // one per seam
        {"screw.mp3", 1.8, false, 8},             // four turns a screwdriver run
        {"welding chip.mp3", 8, true, 1},
        {"SPRAY.mp3", 3.5, true, 1},
    };
    std::vector<std::pair<std::string, std::string>> clips;
    for (const WorkSound& w : workSounds)
        clips.push_back({std::string("sounds/") + w.file, leveltest::silentWav(20)});
    LevelRun run =
        runLevel(7, leveltest::scriptFile("level07/playthrough.txt"), {}, clips, {"sounds"});
    ASSERT_EQ(run.result.status, 0) << run.result.err;

    const std::vector<std::string> voices = {
        "Please help me to repair my.mp3",
        "terrace.mp3",
        "fix the chair.mp3",
        "Open the monitor to fix it.mp3",
        "Remove all screws.mp3",
        "Remove damaged circuits.mp3",
        "Put new circuits.mp3",
        "Arrange all screws.mp3",
        "Tap on the monitor.mp3",
        "take out the glass.mp3",
        "take out pins.mp3",
        "remove the map.mp3",
        "put the new map.mp3",
        "arrange all pins.mp3",
        "attach the glass back on the frame.mp3",
        "fix the telescope.mp3",
        "arrange pieces at the right places.mp3",
        "spray on insects.mp3",
        "insects.mp3",
        "tap on insects to kill.mp3",
        "fix the window.mp3",
        "remove the broken pieces.mp3",
        "attach the glass back on the window.mp3",
    };
    EXPECT_EQ(run.playedOf(voices), voices);

    // On time: each sentence after the event it follows.
    const std::vector<leveltest::PlayedAfter> onTime = {
        {"fix the chair.mp3", "tap.mp3", 0, 0.5},  // the room tap, then the 0.5 s scale-up
        {"Remove damaged circuits.mp3", "screw.mp3", 0, 16},  // the trip ends 17 s after the drop
        {"Arrange all screws.mp3", "welding chip.mp3", 0, 10},
        {"Tap on the monitor.mp3", "screw.mp3", 4, 14},
        {"arrange pieces at the right places.mp3", "fix the telescope.mp3", 0, 1.5},
        {"insects.mp3", "SPRAY.mp3", 0, 5},
        {"tap on insects to kill.mp3", "insects.mp3", 0, 1.3},
        {"remove the broken pieces.mp3", "fix the window.mp3", 0, 1.3},
        {"attach the glass back on the window.mp3", "glass_put_in_plate.mp3", 6,
         3},  // the fifth piece
    };
    leveltest::expectPlayedOnTime(run, onTime);

    // Every work sound started is stopped by resetSnd after its time.
    std::map<long, double> stops;
    for (const std::string& line : run.result.events("effect_stop"))
        stops[std::atol(runnertest::field(line, "id").c_str())] =
            std::atof(runnertest::field(line, "t").c_str());
    for (const WorkSound& w : workSounds) {
        SCOPED_TRACE(w.file);
        std::size_t starts = 0;
        for (const leveltest::Effect& e : run.effects()) {
            if (e.file != w.file) continue;
            ++starts;
            EXPECT_EQ(e.loop, w.loop);
            ASSERT_EQ(stops.count(e.id), 1u) << "started at " << e.t;
            EXPECT_NEAR(stops[e.id] - e.t, w.seconds, 0.02);
        }
        EXPECT_EQ(starts, w.starts);
    }

    // Each task ends once, in its turn: its popup shut, its arrow gone, the
    // room object repaired; the level completes once, after the sixth.
    struct End {
        const char* dump;
        const char* popup;
        const char* repaired;
    };
    const End ends[] = {
        {"after-chair.json", "TRChair_BG.png", "TR_Chair2.png"},
        {"after-computer.json", "TRComputer_BG.png", "TR_Computer2.png"},
        {"after-photo.json", "TR_PhotoBG.png", "TR_Photo2.png"},
        {"after-telescope.json", "TR_TelescopeBG.png", "TR_Telescope2.png"},
        {"after-table.json", "TR_PopTableBG.png", "TR_Table2.png"},
        {"after-window.json", "TR_WindowSky.png", "TR_Window2.png"},
    };
    const std::vector<double> done = completions(run);
    ASSERT_EQ(done.size(), 1u);
    int left = 6;
    for (const End& e : ends) {
        SCOPED_TRACE(e.dump);
        const Dump dump = run.dump(e.dump);
        EXPECT_TRUE(shut(dump, e.popup));
        EXPECT_TRUE(dump.shown(e.repaired));
        EXPECT_EQ(arrowsShown(dump), --left);
        EXPECT_EQ(dump.time() > done[0], left == 0) << "complete only after the sixth";
    }
    EXPECT_TRUE(run.dump("after-window.json").shown("HS_CmpBtn2.png")) << "the completion popup";
    EXPECT_TRUE(shut(run.dump("after-computer.json"), "TRComputer_PcBack.png"));
}

// Room taps: one popup at a time, the first object in task order whose
// arrow shows, and none while a popup opens or closes.
TEST(ThirdRoomRepair, RoomTapsOpenOneTaskAtATimeInTaskOrder) {
    // (250, 250) lies on the chair and on the computer behind it.
    struct Case {
        const char* name;
        std::string script;
        int chairOpenings, computerOpenings, telescopeOpenings;
    };
    const Case cases[] = {
        {"a second tap within the lock",
         kIntro + "tap @TR_Chair1.png\nwait 0.2\ntap @TR_Telescope1.png\nwait 1\n", 1, 0, 0},
        {"a tap on a room object while a popup is open",
         kIntro + "tap @TR_Chair1.png\nwait 1\ntap 600,205\nwait 1\n", 1, 0, 0},
        {"the chair before the computer behind it", kIntro + "tap 250,250\nwait 1\n", 1, 0, 0},
        {"the computer once the chair is done",
         kChairPatchesIn + "drag @TRChair_Needle.png 562,359\nwait 8.6\n"
                           "drag @TRChair_Needle.png 428,353\nwait 8.6\n"
                           "drag @TRChair_Needle.png 456,555\nwait 12.2\n"
                           "tap 250,250\nwait 1\n",
         1, 1, 0},
        {"the telescope while the chair's popup shrinks",
         kChairPatchesIn + "drag @TRChair_Needle.png 562,359\nwait 8.6\n"
                           "drag @TRChair_Needle.png 428,353\nwait 8.6\n"
                           "drag @TRChair_Needle.png 456,555\nwait 11.3\n"
                           "tap @TR_Telescope1.png\nwait 1\n",
         1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script);
        EXPECT_EQ(tapsOf(run, "fix the chair.mp3"), c.chairOpenings);
        EXPECT_EQ(tapsOf(run, "Open the monitor to fix it.mp3"), c.computerOpenings);
        EXPECT_EQ(tapsOf(run, "fix the telescope.mp3"), c.telescopeOpenings);
    }
}

TEST(ThirdRoomRepair, ChairPatchesTakeOnlyTheirHolesAndTheNeedleOnlyUnsewnPatches) {
    LevelRun run = play(
        opened("TR_Chair1.png") +
        "drag @TRChair_Patch1.png 700,650 428,500 428,353\n"  // round hole 1 to hole 2: refused
        "wait 0.5\n"
        "dump wrong-hole.json\n"
        "drag @TRChair_Patch1.png 562,359\n"
        "wait 0.5\n"
        "drag 562,359 700,600\n"  // the placed patch is not taken again
        "wait 0.5\n"
        "dump placed.json\n"
        "drag @TRChair_Patch2.png 428,353\nwait 0.4\n"
        "drag @TRChair_Patch3.png 456,555\nwait 2.6\n"
        "drag @TRChair_Needle.png 562,359\n"
        "wait 8.6\n"
        "drag @TRChair_Needle.png 562,359 in 0.3\n"  // sewn: nothing
        "wait 0.5\n"
        "dump sewn-again.json\n");
    const Dump wrong = run.dump("wrong-hole.json");
    expectAt(wrong.node("TRChair_Patch1.png", 2), 859, 229);
    EXPECT_EQ(Dump::opacity(wrong.node("TRChair_Patch1.png", 2)), 255);
    EXPECT_FALSE(Dump::visible(wrong.node("TRChair_Patch2.png"))) << "hole 2 stays empty";
    const Dump placed = run.dump("placed.json");
    expectAt(placed.node("TRChair_Patch1.png", 2), 562, 359);
    EXPECT_EQ(Dump::opacity(placed.node("TRChair_Patch1.png", 2)), 250);
    const Dump again = run.dump("sewn-again.json");
    expectAt(again.node("TRChair_Needle.png"), 807, 121);
    EXPECT_EQ(run.played("tailer pin purtting.mp3").size(), 1u);
    EXPECT_EQ(run.played("sticker putting.mp3").size(), 3u);
}

// The needle is taken wherever it is while the chair's task runs, but from
// the end of the last seam on the task takes no touch: in the 3 s before
// its popup closes, the needle stays where it rests under the finger.
TEST(ThirdRoomRepair, ChairTakesNoTouchFromItsLastSeamToItsClose) {
    LevelRun run = play(kChairPatchesIn +
                        "drag @TRChair_Needle.png 562,359\nwait 8.6\n"
                        "drag @TRChair_Needle.png 428,353\nwait 8.6\n"
                        "drag @TRChair_Needle.png 456,555\nwait 8.6\n"
                        "down 807,121\n"
                        "move 650,300\n"
                        "wait 0.1\n"
                        "dump closing.json\n"
                        "up 650,300\n");
    const Dump closing = run.dump("closing.json");
    EXPECT_FALSE(shut(closing, "TRChair_BG.png"));
    expectAt(closing.node("TRChair_Needle.png"), 807, 121);
    // The room tap, the three patches and the three needle drops.
    EXPECT_EQ(run.played("tap.mp3").size(), 7u);
}

TEST(ThirdRoomRepair, ComputerOpensOnlyThroughItsScreenAndTakesEachCircuitOnlyInItsPlace) {
    LevelRun run = play(opened("TR_Computer1.png") +
                        "tap 800,600\n"  // outside the screen: nothing
                        "wait 0.3\n"
                        "dump outside.json\n"
                        "tap 342,413\n"
                        "wait 0.3\n"
                        "dump inside.json\n"
                        "drag @TRComputer_PcDismiss1.png @TRComputer_Screw1.png\nwait 17.1\n"
                        "drag @TRComputer_RemoveObj1.png @WashingPop_Plate.png\nwait 0.4\n"
                        "drag @TRComputer_RemoveObj2.png @WashingPop_Plate.png\nwait 3.6\n"
                        "drag @TRComputer_AddObj1.png 618,450 in 0.3\n"  // place 3: refused
                        "wait 0.5\n"
                        "dump wrong-place.json\n"
                        "drag @TRComputer_Tester.png 507,418\n"  // not on the board yet
                        "wait 0.5\n");
    const Dump outside = run.dump("outside.json");
    EXPECT_TRUE(shut(outside, "TRComputer_PcBack.png"));
    EXPECT_EQ(Dump::opacity(outside.node("TRComputer_Screen.png")), 255);
    EXPECT_FALSE(shut(run.dump("inside.json"), "TRComputer_PcBack.png"));
    EXPECT_EQ(run.result.events("effect_stop_all").size(), 1u) << "the screen's tap";

    const Dump wrong = run.dump("wrong-place.json");
    expectAt(wrong.node("TRComputer_AddObj1.png", 2), 618, 103);
    EXPECT_FALSE(Dump::visible(wrong.node("TRComputer_AddObj3.png"))) << "place 3 stays empty";
    EXPECT_EQ(run.played("put_pick_items.mp3").size(), 2u) << "the damaged circuits only";
}

// A case screw takes a plate screw whether or not it already holds one:
// the step ends when all four plate screws are used, and the ring of a
// hole left empty keeps pulsing.
TEST(ThirdRoomRepair, ComputerScrewsBackCountEveryDropEvenTwoInOneHole) {
    LevelRun run = play(kComputerScrewsBack +
                        "drag @TRComputer_Screw2.png 175,572\nwait 0.4\n"
                        "drag @TRComputer_Screw2.png 175,572\nwait 0.4\n"
                        "drag @TRComputer_Screw2.png 691,267\nwait 0.4\n"
                        "drag @TRComputer_Screw2.png 172,269\nwait 3.5\n"
                        "dump tighten.json\n"
                        "drag @TRComputer_PcDismiss3.png @TRComputer_Screw1.png\n"
                        "wait 15.2\n"
                        "tap @TRComputer_PcCover.png\n"
                        "wait 7.7\n"
                        "dump end.json\n");
    const Dump tighten = run.dump("tighten.json");
    EXPECT_FALSE(tighten.shown("TRComputer_Screw1.png", 4)) << "case screw 2 stays out";
    int rings = 0;
    for (const Json* ring : tighten.all("RoundHint.png"))
        if (Dump::visible(*ring) && Dump::y(*ring) < 1000) ++rings;
    EXPECT_EQ(rings, 1);
    EXPECT_EQ(run.played("put_pick_items.mp3").size(), 2u + 3u + 4u);
    EXPECT_EQ(run.played("Tap on the monitor.mp3").size(), 1u);
    const Dump end = run.dump("end.json");
    EXPECT_TRUE(end.shown("TR_Computer2.png"));
    EXPECT_EQ(arrowsShown(end), 5);
}

// The plate pins fill in the order the pins come out; back in, any plate
// pin fits any empty hole, but a hole takes one pin: one on its way into it
// already holds it.
TEST(ThirdRoomRepair, PhotoFramePinHolesTakeOnePinEach) {
    LevelRun run = play(kPhotoPinsBack +
                        // Plate pin 1 into hole 1, then at once plate pin 2
                        // onto the same hole while pin 1 is still arriving.
                        "down 597,103\nmove 347,430\nup 347,430\n"
                        "wait 0.05\n"
                        "drag 635,102 347,430 in 0.1\n"
                        "wait 0.5\n"
                        "dump arriving.json\n"
                        "drag 635,102 347,430 in 0.2\n"  // hole 1 has its pin: refused
                        "wait 0.5\n"
                        "dump occupied.json\n"
                        "drag 635,102 730,257\nwait 0.4\n"
                        "drag 590,72 736,428\nwait 0.4\n"
                        "drag 632,75 369,254\nwait 0.4\n"
                        "dump all-in.json\n"
                        "drag @TR_PhotoGlass.png 548,388\n"
                        "wait 3.1\n"
                        "dump end.json\n");
    for (const char* name : {"arriving.json", "occupied.json"}) {
        SCOPED_TRACE(name);
        const Dump dump = run.dump(name);
        EXPECT_TRUE(hookAt(dump, 635, 102, true)) << "plate pin 2 back on the plate";
        EXPECT_FALSE(hookAt(dump, 730, 307, true)) << "hole 4 still empty";
    }
    EXPECT_EQ(run.played("put.mp3").size(), 4u + 4u);
    EXPECT_EQ(run.played("attach the glass back on the frame.mp3").size(), 1u);
    const Dump all = run.dump("all-in.json");
    for (const Vec& hole : {Vec{347, 480}, Vec{736, 478}, Vec{369, 304}, Vec{730, 307}})
        EXPECT_TRUE(hookAt(all, hole.x, hole.y, true)) << hole.x << "," << hole.y;
    EXPECT_TRUE(run.dump("end.json").shown("TR_Photo2.png"));
}

TEST(ThirdRoomRepair, TelescopePartsGoOnInOrderEachOntoItsOwnPlace) {
    LevelRun run = play(opened("TR_Telescope1.png") +
                        "drag @TR_PopTelePart2.png 389,470\n"  // part 1 first: nothing
                        "wait 0.5\n"
                        "dump out-of-order.json\n"
                        "drag @TR_PopTelePart1.png 538,493\n"
                        "wait 0.5\n"
                        "drag @TR_PopTelePart2.png 650,177 600,493 in 0.3\n"  // place 1: refused
                        "wait 0.1\n"
                        "tap @TR_PopTelePart2.png\n"  // gliding back: not taken
                        "wait 0.5\n"
                        "dump wrong-place.json\n"
                        "drag @TR_PopTelePart2.png 389,470\nwait 0.4\n"
                        "drag @TR_PopTelePart3.png 295,387\nwait 2.4\n"
                        "dump end.json\n");
    const Dump order = run.dump("out-of-order.json");
    expectAt(order.node("TR_PopTelePart2.png"), 241, 177);
    EXPECT_FALSE(order.shown("TR_PopTelePart2.png", 2));
    const Dump wrong = run.dump("wrong-place.json");
    expectAt(wrong.node("TR_PopTelePart2.png"), 241, 177);
    EXPECT_TRUE(handShown(wrong)) << "the hint for part 2 again";
    // Room, part 1, part 2 missed, part 2, part 3.
    EXPECT_EQ(run.played("tap.mp3").size(), 5u);
    EXPECT_EQ(run.played("putting.mp3").size(), 3u);
    EXPECT_TRUE(run.dump("end.json").shown("TR_Telescope2.png"));
}

// The spray bottle is spent at its drop: dragged onto the table again once
// it has faded (and before the insects come out), it does nothing, and the
// insects come out once and can all be tapped.
TEST(ThirdRoomRepair, TableSprayBottleIsSpentAtItsDropAndTheInsectsComeOutOnce) {
    LevelRun run = play(kSprayed +
                        "wait 4.2\n"
                        "drag 588,316 906,217 in 0.2\n"
                        "wait 1.2\n"
                        "tap 802,231\n"
                        "wait 0.5\n"
                        "tap 824,273\n"
                        "wait 0.1\n"
                        "tap 818,215\n"
                        "wait 0.45\n"
                        "tap 792,210\n"
                        "wait 0.05\n"
                        "tap 881,208\n"
                        "wait 2.2\n"
                        "dump end.json\n");
    EXPECT_EQ(run.played("insects.mp3").size(), 1u);
    EXPECT_EQ(run.played("SPRAY.mp3").size(), 1u);
    EXPECT_EQ(run.played("tap.mp3").size(), 2u) << "the room and the first pick";
    EXPECT_EQ(run.played("kill insects.mp3").size(), 5u);
    EXPECT_TRUE(run.dump("end.json").shown("TR_Table2.png"));
}

TEST(ThirdRoomRepair, InsectsReactOnlyOnceTheFirstIsLiftedAndDieLowestNumberFirst) {
    // Times from the drop: insect 1's lift at 5.3 s lets the insects be
    // tapped, insect 3's at 6.3 s speaks the kill instruction. At 5.1 s and
    // 5.4 s insects 2, 3 and 5 still lie under the table top, all three
    // under (880, 228); a killed insect stays where it was.
    struct Case {
        const char* name;
        std::string taps;
        std::vector<Vec> killedAt;
        bool spoken;
    };
    const Case cases[] = {
        {"before the first lift", "wait 5.1\ntap 880,228\nwait 0.1\n", {}, false},
        {"under the table top, the lowest number",
         "wait 5.4\ntap 880,228\nwait 0.2\n",
         {{873, 225}},
         false},
        {"insect 3 before its lift", "wait 5.4\ntap 905,245\nwait 1.2\n", {{893, 236}}, false},
        {"insect 3 at the start of its path",
         "wait 6.6\ntap 881,208\nwait 0.2\n",
         {{881, 208}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(kSprayed + c.taps + "dump end.json\n");
        EXPECT_EQ(deadInsects(run.dump("end.json")), c.killedAt);
        EXPECT_EQ(run.played("kill insects.mp3").size(), c.killedAt.size());
        EXPECT_EQ(run.played("tap on insects to kill.mp3").size(), c.spoken ? 1u : 0u);
    }
}

// The insects as the dump draws them, in their order: all lifted above the
// table top, the two of each kind in the order of their lifts (insect 1
// and 4, then 5, then 2 and 3).
std::vector<Vec> insectSpots(const LevelRun& run, const std::string& dumpName) {
    const Json root = Json::parse(runnertest::readAll(run.path(dumpName)));
    std::vector<const Json*> lifted;
    std::vector<const Json*> stack{&root["scene"]};
    while (!stack.empty()) {
        const Json* n = stack.back();
        stack.pop_back();
        if ((*n)["picture"].text.rfind("TR_PopTableBug", 0) == 0) lifted.push_back(n);
        for (auto it = (*n)["children"].items.rbegin(); it != (*n)["children"].items.rend(); ++it)
            stack.push_back(&*it);
    }
    std::vector<Vec> byKind[3];
    for (const Json* n : lifted)
        byKind[(*n)["picture"].text[14] - '1'].push_back({Dump::x(*n), Dump::y(*n)});
    if (byKind[0].size() != 2 || byKind[1].size() != 1 || byKind[2].size() != 2) return {};
    return {byKind[1][0], byKind[2][0], byKind[2][1], byKind[0][0], byKind[0][1]};
}

double distanceToSegment(Vec p, Vec a, Vec b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The crawl paths: each insect goes round its points and back to the first.
const std::vector<Vec> kCrawlPaths[5] = {
    {{802, 231},
     {671, 277},
     {523, 282},
     {417, 272},
     {351, 259},
     {249, 245},
     {133, 237},
     {38, 230},
     {151, 221},
     {335, 221},
     {492, 221},
     {671, 220},
     {803, 227}},
    {{792, 210},
     {712, 154},
     {641, 95},
     {402, 92},
     {352, 143},
     {190, 142},
     {76, 194},
     {180, 239},
     {344, 243},
     {527, 248},
     {701, 240}},
    {{881, 208},
     {884, 151},
     {987, 142},
     {987, 246},
     {936, 284},
     {762, 289},
     {687, 216},
     {634, 132},
     {859, 199}},
    {{824, 273},
     {769, 289},
     {564, 286},
     {368, 287},
     {174, 284},
     {36, 284},
     {33, 149},
     {166, 63},
     {489, 107},
     {757, 60},
     {812, 217}},
    {{818, 215}, {668, 153}, {103, 148}, {668, 153}, {818, 215}},
};

double distanceToPath(Vec p, const std::vector<Vec>& path) {
    double best = 1e9;
    for (std::size_t i = 0; i < path.size(); ++i)
        best = std::min(best, distanceToSegment(p, path[i], path[(i + 1) % path.size()]));
    return best;
}

// Every insect crawls round its own path for ever, passing every point of
// it, and each can still be tapped long after: at 30 s, where the first
// run saw them, a second run of the same script kills all five.
TEST(ThirdRoomRepair, InsectsCrawlTheirPathsForEverAndStayTappableUntilTheLastIsGone) {
    constexpr double kFirst = 7, kStep = 0.5;
    constexpr int kSamples = 69;  // 34 s: a whole cycle of every insect
    std::string script = kSprayed + "wait 7\n";
    for (int i = 0; i < kSamples; ++i) script += "dump s" + std::to_string(i) + ".json\nwait 0.5\n";
    LevelRun run = play(script);
    std::vector<std::vector<Vec>> seen(5);
    std::vector<Vec> atThirty;
    for (int i = 0; i < kSamples; ++i) {
        SCOPED_TRACE("sample at " + std::to_string(kFirst + kStep * i) + " s");
        const std::vector<Vec> spots = insectSpots(run, "s" + std::to_string(i) + ".json");
        ASSERT_EQ(spots.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            EXPECT_LT(distanceToPath(spots[k], kCrawlPaths[k]), 1.0) << "insect " << k + 1;
            seen[k].push_back(spots[k]);
        }
        if (kFirst + kStep * i == 30) atThirty = spots;
    }
    for (int k = 0; k < 5; ++k)
        for (const Vec& point : kCrawlPaths[k]) {
            double nearest = 1e9;
            for (const Vec& p : seen[k])
                nearest = std::min(nearest, std::hypot(p.x - point.x, p.y - point.y));
            EXPECT_LT(nearest, 40) << "insect " << k + 1 << " passes " << point.x << "," << point.y;
        }

    ASSERT_EQ(atThirty.size(), 5u);
    std::string taps = kSprayed + "wait 30\n";
    for (int k = 0; k < 5; ++k) {
        for (int j = 0; j < k; ++j)
            ASSERT_GT(std::hypot(atThirty[k].x - atThirty[j].x, atThirty[k].y - atThirty[j].y), 60)
                << "insects " << j + 1 << " and " << k + 1 << " overlap at 30 s";
        taps += "tap " + std::to_string(atThirty[k].x) + "," + std::to_string(atThirty[k].y) + "\n";
    }
    LevelRun kill = play(taps + "wait 2.5\ndump end.json\n");
    EXPECT_EQ(kill.played("kill insects.mp3").size(), 5u);
    EXPECT_TRUE(kill.dump("end.json").shown("TR_Table2.png"));
    EXPECT_EQ(arrowsShown(kill.dump("end.json")), 5);
}

// The new pane is taken once: dropped into the frame, it takes no second
// pick while it glides onto its place, and the window ends once.
TEST(ThirdRoomRepair, WindowPiecesReturnWhenMissedAndTheNewPaneIsFittedOnce) {
    LevelRun run = play(opened("TR_Window1.png") +
                        "drag @TR_WindowGlassPart2.png 300,650 in 0.2\n"
                        "wait 0.5\n"
                        "dump missed.json\n"
                        "wait 0.5\n" +
                        kWindowPiecesOut.substr(opened("TR_Window1.png").size()) +
                        "wait 3.1\n"
                        "tap @TR_WindowGlass.png\n"  // still sliding in, step 0: nothing
                        "wait 0.3\n"
                        "down @TR_WindowGlass.png\n"
                        "move 531,368\n"
                        "up 531,368\n"
                        "wait 0.1\n"
                        "drag 531,368 531,300 531,368 in 0.1\n"
                        "wait 2.4\n"
                        "dump end.json\n");
    const Dump missed = run.dump("missed.json");
    const Json piece = missed.node("TR_WindowGlassPart2.png");
    expectAt(piece, 646, 484);
    EXPECT_EQ(Dump::z(piece), 0) << "back under the frame";
    EXPECT_TRUE(handShown(missed));
    // The room, the missed piece, the five pieces and the pane.
    EXPECT_EQ(run.played("tap.mp3").size(), 8u);
    EXPECT_EQ(run.played("glass_put_in_plate.mp3").size(), 6u);
    const Dump end = run.dump("end.json");
    EXPECT_TRUE(end.shown("TR_Window2.png"));
    EXPECT_EQ(arrowsShown(end), 5);
    EXPECT_EQ(completions(run).size(), 0u);
}

}  // namespace
