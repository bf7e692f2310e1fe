// Level 2, the house, played through the headless runner from `--level 2`
// with touches only: the four storeys inside, the hand-over to the outside
// view, the outside and the completion popup; and the inside's edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "HouseRunSupport.h"
#include "LevelRunSupport.h"
#include "levels/construction/building_basement/HouseStages.h"

namespace {

using leveltest::completionTimes;
using leveltest::Dump;
using leveltest::LevelRun;
using leveltest::runLevel;
using leveltest::scriptFile;

constexpr double kFrame = 1.0 / 60;

std::string part(const char* name) {
    return scriptFile(std::string("level02/") + name);
}

// The inside up to a moment of storey 1, from the level's start.
const std::string kStart = "wait 1\n";
const std::string kFramed = kStart + "tap @BB_PanelObj1.png\nwait 1.2\n";
const std::string kPipeIn = kFramed + "tap @BB_PanelObj2.png\nwait 1.1\n";
const std::string kPourFloor =
    "drag @BV_CementPipe1.png @BB_CementFloor1.png @BB_CementFloor1.png+40,0 in 1\n";
const std::string kShovelOut = kPipeIn + kPourFloor + "wait 1.2\ntap @BB_PanelObj3.png\nwait 1.1\n";
const std::string kShovelLoaded =
    kShovelOut + "drag @BB_Shovel1.png @BB_CementBowlFront.png in 0.5\nwait 1\n";
const std::string kFirstLine =
    kShovelLoaded + "drag @BB_Shovel2.png @BB_CementBricks.png#1 in 0.5\n";
std::string row(int line) {
    return "drag @BB_Shovel1.png @BB_CementBowlFront.png in 0.5\nwait 1\n"
           "drag @BB_Shovel2.png @BB_CementBricks.png#" +
           std::to_string(line) + " in 0.5\n";
}
const std::string kBricks = "wait 4.1\ntap @BB_PanelObj4.png\nwait 0.7\n";
// Storey 1's walls up: the machine has rolled in.
const std::string kWalls1 = kFirstLine + kBricks + row(2) + kBricks + row(3) +
                            "wait 4.1\ntap @BB_PanelObj4.png\nwait 1.6\n";
const std::string kBagPoured =
    kWalls1 + "drag @BB_CementBag.png @BB_MachineFront.png in 0.5\nwait 3.6\n";
// The machine has mixed: the shovel is due at the machine.
const std::string kShovelsDue =
    kBagPoured + "drag @BB_WaterBucket.png @BB_MachineFront.png in 0.5\nwait 6.6\n";
// Storey 1 built and plastered: its furniture stage has begun.
const std::string kFurnishing = kStart + part("storey1.txt");
// The inside up to the terrace's roof pieces: the crane has come down.
const std::string kRoofPieces = kStart + part("storey1.txt") + part("furniture1.txt") +
                                part("storey2.txt") + part("furniture2.txt") + part("storey3.txt") +
                                part("furniture3.txt") +
                                "tap @BB_PanelObj1.png\nwait 1.2\ntap @BB_PanelObj2.png\nwait 1.1\n"
                                "drag @BV_CementPipe1.png @BB_CementFloor4.png "
                                "@BB_CementFloor4.png+40,0 in 1\nwait 3\n"
                                "drag @BB_Cutter.png 123,257 in 0.5\nwait 18\n"
                                "drag @BB_Cutter.png 123,257 in 0.5\nwait 19\n";
// The terrace's cutter waiting at the marked corner's side.
const std::string kCutterWaits = kRoofPieces.substr(0, kRoofPieces.find("drag @BB_Cutter"));

// Each time `file` was played there is an `anchor` played `delay` s before.
void expectAfter(const LevelRun& run, const std::string& file, const std::string& anchor,
                 double delay) {
    const std::vector<double> anchors = run.played(anchor);
    const std::vector<double> times = run.played(file);
    ASSERT_FALSE(times.empty()) << file;
    for (double t : times) {
        bool found = false;
        for (double a : anchors) found = found || std::fabs(t - a - delay) < kFrame + 1e-3;
        EXPECT_TRUE(found) << file << " at " << t << " is not " << delay << " s after " << anchor;
    }
}

std::vector<std::string> scenes(const LevelRun& run) {
    std::vector<std::string> out;
    for (const std::string& line : run.result.events("scene"))
        out.push_back(runnertest::field(line, "name"));
    return out;
}

// --- the playthrough ------------------------------------------------------------

TEST(BuildingBasement, PlayedByTouchFromItsStartThroughTheOutsideToTheCompletionPopup) {
    LevelRun run = runLevel(2, part("playthrough.txt"));
    ASSERT_EQ(run.result.status, 0) << run.result.err;

    // The spoken instructions, in order.
    const std::string furnish = "living room is ready. now put some furniture into it..mp3";
    const std::vector<std::string> voices = {
        "1_construct rough framing.mp3",
        "2_add cement.mp3",
        "3_start building the walls.mp3",
        "1_add some cement and water.mp3",
        "2_pour_water.mp3",
        "1_storage room is ready. put some furniture into it..mp3",
        "let us construct the next floor now.mp3",
        "all floors are ready. now let us build the rooof.mp3",
        furnish,
        "terrace is ready. now put some furniture into it.mp3",
        "let us start making the doors and windows.mp3",
        "paint the walls.mp3",
        "frame the doors and windows.mp3",
        "build the ceiling.mp3",
    };
    const std::vector<std::string> storeyVoices = {"2_add cement.mp3",
                                                   "3_start building the walls.mp3",
                                                   "1_add some cement and water.mp3",
                                                   "2_pour_water.mp3",
                                                   furnish,
                                                   "let us construct the next floor now.mp3"};
    std::vector<std::string> want = {"1_construct rough framing.mp3",
                                     // The frame is taken before storey 1's scroll ends: the pipe
                                     // pulses twice and its voice comes twice.
                                     "2_add cement.mp3", "2_add cement.mp3",
                                     "3_start building the walls.mp3",
                                     "1_add some cement and water.mp3", "2_pour_water.mp3",
                                     "1_storage room is ready. put some furniture into it..mp3",
                                     "let us construct the next floor now.mp3"};
    for (int storey = 2; storey <= 3; ++storey)
        want.insert(want.end(), storeyVoices.begin(), storeyVoices.end());
    want.back() = "all floors are ready. now let us build the rooof.mp3";
    want.insert(
        want.end(),
        {"2_add cement.mp3", "terrace is ready. now put some furniture into it.mp3",
         "let us start making the doors and windows.mp3", "paint the walls.mp3",
         "frame the doors and windows.mp3", "paint the walls.mp3",
         "frame the doors and windows.mp3", "build the ceiling.mp3", "paint the walls.mp3"});
    EXPECT_EQ(run.playedOf(voices), want);

    // On time: each scene speaks 0.5 s after it starts, the rest follow
    // the moves that bring them.
    const std::vector<std::string> names = scenes(run);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2], "BuildingOuterView") << "one hand-over";
    const double outside = leveltest::sceneStart(run, 2);
    EXPECT_EQ(run.played("1_construct rough framing.mp3"), std::vector<double>{0.5});
    ASSERT_EQ(run.played("let us start making the doors and windows.mp3").size(), 1u);
    EXPECT_NEAR(run.played("let us start making the doors and windows.mp3")[0], outside + 0.5,
                kFrame + 1e-3);
    // The machine's voice 1.4 s after the last bricks' tap, the mixer 3 s
    // after the water's voice, the next storey 0.7 s after the last piece's
    // sound, the paint voice 1 s after the cut sound stops.
    expectAfter(run, "1_add some cement and water.mp3", "tap.mp3", 1.4);
    expectAfter(run, "cement_mixer.mp3", "2_pour_water.mp3", 3);
    expectAfter(run, "let us construct the next floor now.mp3", "put_pick_items.mp3", 0.7);
    expectAfter(run, "all floors are ready. now let us build the rooof.mp3", "put_pick_items.mp3",
                0.7);
    expectAfter(run, "frame the doors and windows.mp3", "tap.mp3", 1);
    expectAfter(run, "build the ceiling.mp3", "put_pick_items.mp3", 2.7);

    // Every work sound loops and is stopped, after its clip's length (the
    // outside cutter's at the end of its cut).
    struct Work {
        const char* file;
        std::size_t plays;
        std::vector<double> lengths;
    };
    const Work works[] = {
        {"2_cement_pipe.mp3", 4, {3.74}}, {"3_cement_line.mp3", 10, {3}},
        {"man_add_cement.mp3", 3, {12}},  {"wood_top_roof_cut.mp3", 5, {17, 17, 7, 7, 3}},
        {"paint_wall.mp3", 3, {10}},
    };
    std::map<long, double> stops;
    for (const std::string& line : run.result.events("effect_stop"))
        stops[std::atol(runnertest::field(line, "id").c_str())] =
            std::atof(runnertest::field(line, "t").c_str());
    for (const Work& w : works) {
        SCOPED_TRACE(w.file);
        std::size_t k = 0;
        for (const leveltest::Effect& e : run.effects()) {
            if (e.file != w.file) continue;
            EXPECT_TRUE(e.loop);
            ASSERT_EQ(stops.count(e.id), 1u) << "stopped";
            const double length = w.lengths[std::min(k, w.lengths.size() - 1)];
            EXPECT_NEAR(stops[e.id] - e.t, length, kFrame + 1e-3) << "play " << k + 1;
            ++k;
        }
        EXPECT_EQ(k, w.plays);
    }
    EXPECT_EQ(leveltest::expectEveryLoopStopped(run), 25);

    // The inside ends with the terrace furnished, handed over once; the
    // outside ends with the grass and completes the level once, with the
    // level-complete burst 0.5 s after.
    const Dump handedOver = run.dump("handed-over.json");
    EXPECT_TRUE(handedOver.shown("BB_OuterView_House1.png"));
    const std::vector<double> completions = completionTimes(run);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_GT(completions[0], outside);
    ASSERT_EQ(run.played("particle_final.mp3").size(), 1u);
    EXPECT_NEAR(run.played("particle_final.mp3")[0], completions[0] + 0.5, kFrame + 1e-3);
    const Dump grass = run.dump("grass.json");
    EXPECT_TRUE(Dump::visible(grass.node("BB_OuterView_Grass.png")));
    EXPECT_GT(grass.time(), completions[0]);
    EXPECT_EQ(Dump::boxW(run.dump("popup-opening.json").node("HS_CmpPopup.png")) > 0, true);
    EXPECT_TRUE(run.dump("popup-open.json").shown("HS_CmpBtn2.png"));
}

TEST(BuildingBasement, TheCompletionPopupsReplayStartsAgainFromTheStoreys) {
    LevelRun run = runLevel(2, part("playthrough.txt") +
                                   "tap @HS_CmpBtn2.png\nwait 1.5\n"
                                   "dump replay.json\n");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const std::vector<std::string> names = scenes(run);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[3], "BuildingBasement");
    const double replay = leveltest::sceneStart(run, 3);
    const std::vector<double> entry = run.played("1_construct rough framing.mp3");
    ASSERT_EQ(entry.size(), 2u);
    EXPECT_NEAR(entry[1], replay + 0.5, kFrame + 1e-3);
    const Dump dump = run.dump("replay.json");
    EXPECT_FALSE(dump.shown("BB_OuterView_House1.png"));
    EXPECT_EQ(Dump::opacity(dump.node("BB_CementFloor1.png")), 0) << "storey 1 from its start";
}

// --- the stages -------------------------------------------------------------------

// One part of the house takes the touches at a time. Each row starts with
// the walls, as the level does, and names the part after each moment: the
// storeys' flows, then the moments that meet a part they do not end.
TEST(BuildingBasement, EachMomentHandsTheTouchesToOnePart) {
    using building_basement::Moment;
    using building_basement::Part;
    struct Step {
        Moment moment;
        Part after;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a wall storey",
         {{Moment::StoreyStarts, Part::Walls},
          {Moment::MachineRollsIn, Part::Machine},
          {Moment::FurnitureBegins, Part::Furniture},
          {Moment::Furnished, Part::Walls},
          {Moment::StoreyStarts, Part::Walls}}},
        {"the terrace: the roof after the walls",
         {{Moment::StoreyStarts, Part::Walls},
          {Moment::RoofBegins, Part::Roof},
          {Moment::FurnitureBegins, Part::Furniture},
          {Moment::Furnished, Part::Walls}}},
        {"a storey's start keeps the roof",
         {{Moment::RoofBegins, Part::Roof}, {Moment::StoreyStarts, Part::Roof}}},
        {"the machine does not take over from the roof",
         {{Moment::RoofBegins, Part::Roof}, {Moment::MachineRollsIn, Part::Roof}}},
        {"the roof takes over from the machine",
         {{Moment::MachineRollsIn, Part::Machine}, {Moment::RoofBegins, Part::Roof}}},
        {"the end of the furniture ends neither the machine nor the roof",
         {{Moment::MachineRollsIn, Part::Machine},
          {Moment::Furnished, Part::Machine},
          {Moment::RoofBegins, Part::Roof},
          {Moment::Furnished, Part::Roof}}},
        {"the furniture takes over from the machine",
         {{Moment::MachineRollsIn, Part::Machine},
          {Moment::FurnitureBegins, Part::Furniture},
          {Moment::StoreyStarts, Part::Walls}}},
        {"the end of the furniture in the walls",
         {{Moment::Furnished, Part::Walls}, {Moment::MachineRollsIn, Part::Machine}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part now = Part::Walls;
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            now = building_basement::partAfter(now, c.steps[k].moment);
            EXPECT_EQ(now, c.steps[k].after) << "after moment " << k + 1;
        }
    }
}

// --- the tool panel -------------------------------------------------------------

// A panel tool is taken only when it is the next one, wears its ready mark
// and its panel stands exactly in.
TEST(BuildingBasement, PanelToolsAreTakenOnlyInTurnAndWhileThePanelStandsIn) {
    leveltest::expectSoundCounts(
        {
            {"the pipe before the frame", kStart + "tap @BB_PanelObj2.png\nwait 1.2\n", "tap.mp3",
             0},
            {"the shovel before the floor", kFramed + "tap @BB_PanelObj3.png\nwait 0.5\n",
             "tap.mp3", 0},
            {"the frame twice", kFramed + "tap @BB_PanelObj1.png\nwait 0.5\n", "1_put_frame.mp3",
             1},
            // After the first line the panel slides back in from 3 s to 4 s
            // after the drop; the bricks are next from 3.5 s.
            {"the bricks while the panel slides in",
             kFirstLine + "wait 3.4\ntap @BB_PanelObj4.png\nwait 0.6\n", "4_brick_line.mp3", 0},
            {"the bricks once the panel stands",
             kFirstLine +
                 "wait 3.4\ntap @BB_PanelObj4.png\nwait 0.6\ntap @BB_PanelObj4.png\nwait 0.6\n",
             "4_brick_line.mp3", 1},
            {"the shovel again before the bricks",
             kFirstLine + "wait 4.1\ndrag @BB_Shovel1.png @BB_CementBowlFront.png in 0.5\nwait 1\n",
             "pick_cement.mp3", 1},
        },
        1);
}

// A spent panel tool (translucent) does not pulse. The frame taken before
// storey 1's scroll has ended gives the pipe a second pulse when the scroll
// ends, and its voice twice, even when the pipe is taken before that; the
// pulse stops once the pipe has poured the floor.
TEST(BuildingBasement, ASpentPanelToolDoesNotPulse) {
    struct Case {
        const char* name;
        std::string script;
        int spent;
        std::size_t cementVoices;
    };
    const Case cases[] = {
        {"frame and pipe taken before the scroll ends",
         "wait 0.6\ntap @BB_PanelObj1.png\nwait 0.1\ntap @BB_PanelObj2.png\nwait 1.1\n" +
             kPourFloor + "wait 3\n",
         2, 2},
        {"frame taken before the scroll ends, pipe after", kPipeIn + kPourFloor + "wait 3\n", 2, 2},
        {"frame and pipe after the scroll",
         "wait 2.6\ntap @BB_PanelObj1.png\nwait 1.2\ntap @BB_PanelObj2.png\nwait 1.1\n" +
             kPourFloor + "wait 3\n",
         2, 1},
        {"storey 1's walls up", kWalls1, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = runLevel(2, c.script + "dump end.json\n");
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        EXPECT_EQ(run.played("2_add cement.mp3").size(), c.cementVoices);
        const Dump end = run.dump("end.json");
        int spent = 0;
        for (int i = 1; i <= 4; ++i) {
            const leveltest::Json tool = end.node("BB_PanelObj" + std::to_string(i) + ".png");
            if (Dump::opacity(tool) != 150) continue;
            ++spent;
            EXPECT_EQ(Dump::actions(tool), 0) << "tool " << i;
            EXPECT_EQ(Dump::scaleX(tool), 1) << "tool " << i;
        }
        EXPECT_EQ(spent, c.spent);
    }
}

// The floor is poured move by move, and once finished it is not finished
// again: the pipe on its way out is not taken up.
TEST(BuildingBasement, TheLeavingPipeIsNotTakenAndTheFloorEndsOnce) {
    struct Case {
        const char* name;
        std::string script;
        std::size_t wallVoices;
        int floorOpacity;
    };
    const Case cases[] = {
        {"poured", kPipeIn + kPourFloor + "wait 1.2\ndump floor.json\n", 1, 255},
        {"the pipe caught as it leaves and passed over the floor again",
         kPipeIn + kPourFloor +
             "drag @BV_CementPipe1.png @BB_CementFloor1.png @BB_CementFloor1.png+20,0 in 0.5\n"
             "wait 1.5\ndump floor.json\n",
         1, 255},
        {"held still over the floor",
         kPipeIn + "down @BV_CementPipe1.png\nmove @BB_CementFloor1.png\nwait 1\n"
                   "up @BB_CementFloor1.png\nwait 0.1\ndump floor.json\n",
         0, 10},
        {"let go off the floor: it comes back",
         kPipeIn + "drag @BV_CementPipe1.png @BB_CementFloor1.png 400,650 in 0.5\nwait 0.6\n"
                   "dump floor.json\n",
         0, 10 * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = runLevel(2, c.script);
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        EXPECT_EQ(run.played("3_start building the walls.mp3").size(), c.wallVoices);
        EXPECT_LE(run.played("2_cement_pipe.mp3").size(), 1u);
        const Dump dump = run.dump("floor.json");
        if (c.floorOpacity != 10 * 16)
            EXPECT_EQ(Dump::opacity(dump.node("BB_CementFloor1.png")), c.floorOpacity);
        else
            EXPECT_GT(Dump::opacity(dump.node("BB_CementFloor1.png")), 0) << "kept its cement";
    }
}

// --- missed drops ---------------------------------------------------------------------

// A drop short of its target sends the thing back where it was taken (or,
// for the bag, shows the bag again), and holds input for 0.5 s.
TEST(BuildingBasement, MissedDropsReturnWhatWasCarried) {
    struct Case {
        const char* name;
        std::string script;
        const char* picture;
        double x, y;
        int node = 1;  // which node showing the picture, in drawing order
    };
    const Case cases[] = {
        {"the pipe", kPipeIn + "drag @BV_CementPipe1.png 400,650 in 0.3\nwait 0.6\n",
         "BV_CementPipe1.png", 779, 152},
        {"the empty shovel", kShovelOut + "drag @BB_Shovel1.png 700,650 in 0.3\nwait 0.6\n",
         "BB_Shovel1.png", 412, 141},
        {"the loaded shovel", kShovelLoaded + "drag @BB_Shovel2.png 700,650 in 0.3\nwait 0.6\n",
         "BB_Shovel2.png", 285, 239, 2},
        {"the bag", kWalls1 + "drag @BB_CementBag.png 300,650 in 0.3\nwait 0.6\n",
         "BB_CementBag.png", 451, 126},
        {"the water bucket", kBagPoured + "drag @BB_WaterBucket.png 300,650 in 0.3\nwait 0.6\n",
         "BB_WaterBucket.png", 449, 150},
        {"the cutter", kCutterWaits + "drag @BB_Cutter.png 600,650 in 0.3\nwait 0.6\n",
         "BB_Cutter.png", 582, 1633},
        {"a piece of furniture",
         kFurnishing + "drag @BB_BasementObj1.png 100,650 in 0.3\nwait 0.7\n",
         "BB_BasementObj1.png", 957, 565, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = runLevel(2, c.script + "dump back.json\n");
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        const Dump dump = run.dump("back.json");
        ASSERT_TRUE(dump.shown(c.picture));
        leveltest::expectNodeAt(dump.node(c.picture, c.node), c.x, c.y);
    }
}

// Every carry let go short once, then carried home: each stage still ends
// as it does without the misses, and a take within the hold is refused
// (the cutter taken then would cut a third time).
TEST(BuildingBasement, EveryCarryLetGoShortOnceStillEndsItsStage) {
    leveltest::expectSoundCounts(
        {
            {"storey 1 to the next storey", part("missed-drops.txt"),
             "let us construct the next floor now.mp3", 1},
            {"the terrace's roof pieces", part("roof-misses.txt"), "put_wood.mp3", 4},
            {"the terrace's two cuts", part("roof-misses.txt"), "wood_top_roof_cut.mp3", 2},
        },
        1);
}

// A missed drag holds input for 0.5 s: the pipe taken again at once pours
// nothing, taken after the hold it pours.
TEST(BuildingBasement, AMissedDragHoldsInputForHalfASecond) {
    struct Case {
        const char* name;
        const char* pause;
        bool pours;
    };
    const Case cases[] = {{"within the hold", "wait 0.2\n", false},
                          {"after the hold", "wait 0.6\n", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = runLevel(2, kPipeIn + "drag @BV_CementPipe1.png 400,650 in 0.2\n" + c.pause +
                                       "drag @BV_CementPipe1.png @BB_CementFloor1.png in 0.3\n"
                                       "wait 0.1\n");
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        EXPECT_EQ(run.played("2_cement_pipe.mp3").size(), c.pours ? 1u : 0u);
    }
}

// --- furniture --------------------------------------------------------------------------

// A piece counts once: the panel piece of one that flies to its slot is not
// taken again, and storey 1 ends only with all seven placed.
TEST(BuildingBasement, APieceCountsOnceAndTheStoreyEndsWithEveryPiecePlaced) {
    const std::string twice = kFurnishing +
                              "drag 957,565 735,282 in 0.2\n"
                              "drag 957,565 735,282 in 0.2\n"
                              "wait 0.9\n";
    const std::string sixPlaced = twice +
                                  "drag @BB_BasementObj2.png 584,252 in 0.5\nwait 0.9\n"
                                  "drag @BB_BasementObj3.png 595,430 in 0.5\nwait 0.9\n"
                                  "drag @BB_BasementObj4.png 440,240 in 0.5\nwait 0.9\n"
                                  "drag @BB_BasementObj5.png 360,314 in 0.5\nwait 1.2\n"
                                  "drag @BB_BasementObj6.png 253,242 in 0.5\nwait 2\n"
                                  "dump six.json\n";
    LevelRun run = runLevel(2, sixPlaced + "drag @BB_BasementObj7.png 893,344 in 0.5\nwait 2\n");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const Dump six = run.dump("six.json");
    EXPECT_TRUE(six.shown("BB_BasementObj7.png")) << "the seventh is still offered";
    const std::vector<double> next = run.played("let us construct the next floor now.mp3");
    ASSERT_EQ(next.size(), 1u);
    EXPECT_GT(next[0], six.time()) << "storey 2 only after the seventh piece";
    EXPECT_EQ(run.played("put_pick_items.mp3").size(), 7u);
}

// The pieces are taken by their place on the panel, whether the panel
// stands in or slides; a placed piece is not taken again, and the water
// bucket not before it has grown.
TEST(BuildingBasement, PiecesAndLoadsAreTakenOnlyWhenTheyAreDue) {
    const std::string firstPlaced = kFurnishing + "drag @BB_BasementObj1.png 735,282 in 0.5\n";
    leveltest::expectSoundCounts(
        {
            {"a piece's place while the panel is out",
             firstPlaced + "drag 961,439 584,252 in 0.3\nwait 0.6\n", "put_pick_items.mp3", 2},
            {"a placed piece's place",
             firstPlaced + "wait 0.9\ndrag 957,565 735,282 in 0.3\nwait 0.6\n",
             "put_pick_items.mp3", 1},
            {"the water bucket before it has grown",
             kWalls1 + "drag @BB_CementBag.png @BB_MachineFront.png in 0.5\nwait 1.5\n"
                       "drag 449,150 @BB_MachineFront.png in 0.5\nwait 3\n",
             "2_pour_water.mp3", 0},
            {"the water bucket once it has grown",
             kBagPoured + "drag @BB_WaterBucket.png @BB_MachineFront.png in 0.5\nwait 1.5\n",
             "2_pour_water.mp3", 1},
            // The bag is hidden while its copy pours, but still under the
            // finger at its place: it is not taken again then.
            {"the bag again while it pours",
             kWalls1 + "drag @BB_CementBag.png @BB_MachineFront.png in 0.5\nwait 0.3\n"
                       "drag 451,126 @BB_MachineFront.png in 0.5\nwait 3\n",
             "drop_cement_powder.mp3", 1},
            // The three wall lines took cement too; a loaded shovel brought
            // back to the machine takes no second load.
            {"a loaded shovel back at the machine",
             kShovelsDue + "drag @BB_Shovel1.png @BB_MachineCement1.png in 0.5\nwait 0.8\n"
                           "drag @BB_Shovel2.png @BB_MachineCement1.png in 0.5\nwait 1\n",
             "pick_cement.mp3", 4},
        },
        1);
}

// --- the roof ---------------------------------------------------------------------------

// The crane's load is tested where the finger lets go: inside its own
// place it is placed; over the other piece's place, or let go outside after
// passing over its own, it goes back.
TEST(BuildingBasement, RoofPiecesAreTestedWhereTheFingerLetsGo) {
    struct Case {
        const char* name;
        const char* drag;
        bool placed;
    };
    const Case cases[] = {
        {"let go on its own place", "drag @BB_TStoreyBottomRoof1.png 736,423 in 0.5\n", true},
        {"let go on the other lower piece's place",
         "drag @BB_TStoreyBottomRoof1.png 272,415 in 0.5\n", false},
        {"passed over its place and let go outside",
         "drag @BB_TStoreyBottomRoof1.png 736,423 736,650 in 0.5\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = runLevel(2, kRoofPieces + c.drag + "wait 0.6\ndump roof.json\n");
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        EXPECT_EQ(run.played("put_wood.mp3").size(), c.placed ? 1u : 0u);
        const Dump dump = run.dump("roof.json");
        EXPECT_EQ(Dump::visible(dump.node("BB_TStoreyBottomRoof1.png")), c.placed) << "the roof";
        if (!c.placed) leveltest::expectNodeAt(dump.node("BB_TStoreyBottomRoof1.png", 2), 61, 20);
    }
}

// The cutter runs its 17 s path by itself: taken again on the way it does
// nothing, and the second cut leaves it off the board.
TEST(BuildingBasement, TheCutterIsNotTakenDuringItsPath) {
    LevelRun run = runLevel(2, kCutterWaits +
                                   "drag @BB_Cutter.png 123,257 in 0.5\nwait 3\n"
                                   "drag @BB_Cutter.png 123,257 in 0.5\nwait 16\n"
                                   "dump first.json\n");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.played("wood_top_roof_cut.mp3").size(), 1u);
    leveltest::expectNodeAt(run.dump("first.json").node("BB_Cutter.png"), 582, 1633);
}

}  // namespace
