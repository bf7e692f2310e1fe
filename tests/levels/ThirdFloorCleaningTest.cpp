// Level 13, the terrace cleaning, played through the headless runner from
// `--level 13` with touches only: the room's numbered arrows and taps, the
// six popups with their shared tools, the spiders' random crawl, and the
// completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LevelRunSupport.h"
#include "TestSupport.h"
#include "app/Globals.h"
#include "levels/cleaning/ThirdFloorCleaning.h"

namespace {

using leveltest::Dump;
using leveltest::Json;
using leveltest::LevelRun;

// The looping work sounds, as real (silent) clips, so that each start and
// each stop shows in the trace.
const std::vector<std::string> kWorkSounds = {"Sponge Rub.mp3", "duster cleaning.mp3",
                                              "HAND_CLEANING.mp3", "DUSTER.mp3"};

const leveltest::LevelHarness play{13, kWorkSounds};

using leveltest::kIntro;

// A script point moved by (dx, dy): "X,Y" or "@IMAGE[+DX,DY]".
std::string shifted(const std::string& point, double dx, double dy) {
    const auto number = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return std::string(text);
    };
    std::string base = point;
    double x = 0, y = 0;
    const std::size_t plus = point.find('+');
    if (point[0] != '@') {
        base.clear();
        std::sscanf(point.c_str(), "%lf,%lf", &x, &y);
    } else if (plus != std::string::npos) {
        base = point.substr(0, plus);
        std::sscanf(point.c_str() + plus + 1, "%lf,%lf", &x, &y);
    }
    const std::string xy = number(x + dx) + "," + number(y + dy);
    return base.empty() ? xy : base + "+" + xy;
}

// A drag from `tool` onto `target` that swings `swings` times by 25 units
// about it, `seconds` long: one move a frame.
std::string rub(const std::string& tool, const std::string& target, int swings = 30,
                double seconds = 3) {
    std::string s = "drag " + tool + " " + target;
    for (int k = 0; k < swings; ++k) s += " " + shifted(target, k % 2 == 0 ? 25 : -25, 0);
    return s + " in " + std::to_string(seconds) + "\n";
}

// `count` touch moves about `target`, all in one frame.
std::string moves(const std::string& target, int count) {
    std::string s;
    for (int k = 0; k < count; ++k) s += "move " + shifted(target, k % 2 == 0 ? 10 : -10, 0) + "\n";
    return s;
}

// One touch that takes `tool` and makes `count` moves about `target` in
// one frame, then lifts.
std::string rubMoves(const std::string& tool, const std::string& target, int count) {
    return "down " + tool + "\n" + moves(target, count) + "up " + target + "\n";
}

// The states the cases start from.
const std::string kOpenChair = kIntro + "tap @TFC_Chair_Dirty.png\nwait 1.7\n";
const std::string kChairDone =
    kOpenChair + rub("@DustCleenTool.png", "@TFC_Layer_Chair_Dust.png") + "wait 2.2\n";
const std::string kOpenComputer = kIntro + "tap @TFC_Computer_Dirty.png\nwait 1.7\n";
const std::string kPencilsIn = kOpenComputer +
                               "drag @TFC_PC_Pencil_1.png @TFC_PC_PenHoler_1.png\nwait 0.7\n"
                               "drag @TFC_PC_Pencil_2.png @TFC_PC_PenHoler_1.png\nwait 0.7\n"
                               "drag @TFC_PC_Pencil_3.png @TFC_PC_PenHoler_1.png\n";
const std::string kOpenSpiders = kIntro + "tap @TFC_Spider.png\nwait 1.2\n";
// Spider k's thread is the k-th drawn: a dead spider's collapsed thread
// still turns with its fall.
const std::string kSpidersDead = kOpenSpiders +
                                 "tap @TFC_Lyr_Spider_web.png#1+0,-180\nwait 0.2\n"
                                 "tap @TFC_Lyr_Spider_web.png#2+0,-180\nwait 0.2\n"
                                 "tap @TFC_Lyr_Spider_web.png#3+0,-180\nwait 0.2\n"
                                 "tap @TFC_Lyr_Spider_web.png#4+0,-180\n";
const std::string kDrawerOpen =
    kIntro + "tap @TFC_Table.png\nwait 1.2\ntap @TFC_Lyr_Table_Bot.png\nwait 0.6\n";
std::string placeObjects(int first, int last) {
    std::string s;
    for (int k = first; k <= last; ++k)
        s += "drag @TFC_Lyr_Table_Obj_" + std::to_string(k) +
             ".png @TFC_Lyr_Table_Bot.png\nwait 0.4\n";
    return s;
}
const std::string kOpenWindow = kIntro + "tap 841,508\nwait 2.7\n";
const std::string kWindowDirt = "@TFC_Layer_Window_Dust.png";
// The bottle's tip over the window's dirt: the bottle 85 below it.
const std::string kWindowSprayAt = kWindowDirt + "+15,-85";
// Four sprays a second apart, then the wiper comes in (2.5 s).
const std::string kWindowSprayed =
    kOpenWindow + "down @Layer_tool_4_1.png\n" + "move " + kWindowSprayAt + "\nwait 1.05\n" +
    "move " + kWindowSprayAt + "\nwait 1.05\n" + "move " + kWindowSprayAt + "\nwait 1.05\n" +
    "move " + kWindowSprayAt + "\nup " + kWindowSprayAt + "\nwait 2.7\n";

// Every work sound played is stopped: by its id, or by a stop of all
// effects after it started (the chair's end); returns how many played.
int expectWorkSoundsStopped(const LevelRun& run) {
    std::vector<double> stopAll;
    for (const std::string& line : run.result.events("effect_stop_all"))
        stopAll.push_back(std::atof(runnertest::field(line, "t").c_str()));
    const std::vector<long> stopped = run.stopped();
    int played = 0;
    for (const leveltest::Effect& e : run.effects()) {
        if (std::find(kWorkSounds.begin(), kWorkSounds.end(), e.file) == kWorkSounds.end())
            continue;
        ++played;
        const bool byId = std::find(stopped.begin(), stopped.end(), e.id) != stopped.end();
        const bool byAll =
            std::any_of(stopAll.begin(), stopAll.end(), [&e](double t) { return t >= e.t; });
        EXPECT_TRUE(byId || byAll) << e.file << " at " << e.t;
    }
    return played;
}

// The numbered arrows that stand on the board (the parked ones do not).
int arrowsOnBoard(const Dump& dump) {
    int n = 0;
    for (const Json* arrow : dump.all("hintArrow.png"))
        if (Dump::x(*arrow) < 2000 && Dump::y(*arrow) < 2000) ++n;
    return n;
}

// The times of the effect `file`, less the time of the tap before it.
double secondsAfterTap(const LevelRun& run, const std::string& file) {
    double lastTap = -1;
    for (const leveltest::Effect& e : run.effects()) {
        if (e.file == "tap.mp3") lastTap = e.t;
        if (e.file == file) return e.t - lastTap;
    }
    return -1;
}

TEST(ThirdFloorCleaning, PlayedByTouchFromItsStartToTheCompletionPopup) {
    LevelRun run = play(leveltest::scriptFile("level13/playthrough.txt"));

    const std::vector<std::string> voices = {
        "Please help me to clean my.mp3",
        "terrace.mp3",
        "clean dirt of the chair.mp3",
        "Put all pencils in penstand.mp3",
        "rub the cloth to remove dirt.mp3",
        "Tap on spider.mp3",
        "Remove Spider Web.mp3",
        "clean glass of the frame.mp3",
        "wipe the frame with cloth.mp3",
        "Drag and move wiper.mp3",
        "Tap to open the drawer.mp3",
        "put all the stationeries in drawer.mp3",
        "Tap to Close the drawer.mp3",
        "clean glass of the window.mp3",
        "Drag Water Spray.mp3",
        "Drag and move wiper.mp3",
    };
    EXPECT_EQ(run.playedOf({voices.begin(), voices.end()}), voices);
    // Each popup speaks 1 s after the room tap; the window's second voice
    // 1.5 s after its first.
    for (const char* voice : {"clean dirt of the chair.mp3", "Put all pencils in penstand.mp3",
                              "Tap on spider.mp3", "clean glass of the frame.mp3",
                              "Tap to open the drawer.mp3", "clean glass of the window.mp3"})
        EXPECT_NEAR(secondsAfterTap(run, voice), 1.0, 0.02) << voice;
    // The steps' voices come when their tools arrive.
    leveltest::expectPlayedOnTime(
        run, {
                 {"Drag Water Spray.mp3", "clean glass of the window.mp3", 0, 1.5},
                 // The cloth: 0.5 s and 1 s of travel after the third pencil's
                 // release, which its drop sound follows by 0.3 s.
                 {"rub the cloth to remove dirt.mp3", "pencil droping in box.mp3", 2, 1.2},
                 {"Remove Spider Web.mp3", "spider kill.mp3", 3, 1},
                 // The cloth of the frame: 1.5 s and 1 s of travel after the
                 // fourth spray.
                 {"wipe the frame with cloth.mp3", "SPRAY.mp3", 3, 2.5},
                 {"put all the stationeries in drawer.mp3", "CUPBOARD opening.MP3", 0, 0},
                 {"Tap to Close the drawer.mp3", "object place in cuoboard.MP3", 6, -0.3},
             });
    EXPECT_EQ(run.played("pencil droping in box.mp3").size(), 3u);
    EXPECT_EQ(run.played("spider kill.mp3").size(), 4u);
    EXPECT_EQ(run.played("object place in cuoboard.MP3").size(), 7u);
    EXPECT_EQ(run.played("CUPBOARD opening.MP3").size(), 2u) << "the drawer opens and shuts";
    EXPECT_EQ(run.played("SPRAY.mp3").size(), 8u) << "four sprays in each glass";
    EXPECT_EQ(leveltest::praiseCount(run), 0u) << "the level plays no praise";
    EXPECT_TRUE(run.played("particle_final.mp3").empty());

    // Every work sound that starts is stopped again.
    EXPECT_GE(expectWorkSoundsStopped(run), 6);

    // Each task ends once, its room picture changed and its arrow gone; the
    // level completes once, after the sixth.
    struct End {
        const char* dump;
        const char* picture;
        bool shown;  // the room picture now shows, or has gone
    };
    const End ends[] = {
        {"after-chair.json", "TFC_Chair_Clean.png", true},
        {"after-computer.json", "TFC_Computer_Clean.png", true},
        {"after-spider.json", "TFC_Spider.png", false},
        {"after-frame.json", "TFC_PhotoFrame_Clean.png", true},
        {"after-table.json", "TFC_Table_Objects.png", false},
        {"end.json", "TFC_Sun_Light.png", true},
    };
    const std::vector<double> completions = leveltest::completionTimes(run);
    ASSERT_EQ(completions.size(), 1u);
    int left = 6;
    for (const End& e : ends) {
        SCOPED_TRACE(e.dump);
        const Dump dump = run.dump(e.dump);
        EXPECT_EQ(dump.shown(e.picture), e.shown);
        EXPECT_EQ(arrowsOnBoard(dump), --left) << "one room arrow over each task left";
        EXPECT_EQ(dump.time() > completions[0], left == 0);
    }
    const Dump afterFrame = run.dump("after-frame.json");
    EXPECT_FALSE(afterFrame.shown("TFC_WallCrack.png")) << "the wall crack goes with the frame";
    EXPECT_TRUE(run.dump("end.json").shown("HS_CmpBtn2.png")) << "the completion popup";
}

// The room: the first unfinished object under the finger opens at once;
// a finished one, or any while a task is open or just ended, does not.
TEST(ThirdFloorCleaning, RoomTapsOpenTheFirstUnfinishedObjectOnlyWhileNoTaskIsOpen) {
    struct Case {
        const char* name;
        std::string script;
        std::size_t chairVoices;
        std::size_t computerVoices;
        const char* shrinking = nullptr;  // a popup not shut yet at the end
    };
    // The chair ends in the move that finds its dust clean: 85 moves clean
    // it, the 86th ends the task.
    const std::string chairEnds =
        kOpenChair + rubMoves("@DustCleenTool.png", "@TFC_Layer_Chair_Dust.png", 86);
    // The photo frame: four sprays a second apart, 85 moves of the cloth,
    // then 101 of the wiper (the last one ends the task).
    std::string frameEnds =
        kIntro + "tap @TFC_PhotoFrame_Dirty.png\nwait 1.7\ndown @Layer_tool_4_1.png\n";
    for (int spray = 1; spray <= 4; ++spray)
        frameEnds += "move @TFC_Lyr_PhotoFrame_Dust.png+15,-85\nwait 1.05\n";
    frameEnds += "up 100,100\nwait 1.5\n" +
                 rubMoves("@DustCleenHand.png", "@TFC_Lyr_PhotoFrame_Dust.png", 85) + "wait 4.1\n" +
                 rubMoves("@Layer_Tool_02.png", "@TFC_Lyr_PhotoFrame_WallPart.png", 101);
    const Case cases[] = {
        // (200, 250) lies on the chair and on the computer.
        {"where the chair and the computer meet", kIntro + "tap 200,250\nwait 1.5\n", 1, 0},
        {"the same spot once the chair is clean", kChairDone + "tap 200,250\nwait 1.5\n", 1, 1},
        {"the clean chair", kChairDone + "tap @TFC_Chair_Clean.png\nwait 1.5\n", 1, 0},
        {"the computer while the chair is open",
         kOpenChair + "tap @TFC_Computer_Dirty.png\nwait 1.5\n", 1, 0},
        {"the computer 1.9 s after the chair's end",
         chairEnds + "wait 1.9\ntap @TFC_Computer_Dirty.png\nwait 1.5\n", 1, 0},
        {"the computer 2.1 s after the chair's end",
         chairEnds + "wait 2.1\ntap @TFC_Computer_Dirty.png\nwait 1.5\n", 1, 1},
        // The photo frame's popup still shrinks when its task lets go of
        // the room (2 s after its end, 0.5 s before it is shut).
        {"the computer 2.1 s after the photo frame's end",
         frameEnds + "wait 2.1\ntap @TFC_Computer_Dirty.png\n", 0, 1, "TFC_Lyr_PhotoFrame_Bg.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script + "dump end.json\nwait 1.5\n");
        EXPECT_EQ(run.played("clean dirt of the chair.mp3").size(), c.chairVoices);
        EXPECT_EQ(run.played("Put all pencils in penstand.mp3").size(), c.computerVoices);
        if (c.shrinking != nullptr) {
            EXPECT_FALSE(leveltest::popupHasNoSize(run.dump("end.json"), c.shrinking));
        }
    }
}

// The numbered arrows: one over each unfinished room object from 1 s on
// (the window's from the left), none while a popup is open, and inside the
// computer one over each loose pencil.
TEST(ThirdFloorCleaning, NumberedArrowsStandOverWhatIsLeftToDo) {
    LevelRun run = play(kIntro + "dump room.json\ntap @TFC_Computer_Dirty.png\n" +
                        "dump tapped.json\nwait 1.8\ndump pencils.json\n" +
                        "down @TFC_PC_Pencil_2.png\ndump picked.json\n" +
                        "move @TFC_PC_PenHoler_1.png\nup @TFC_PC_PenHoler_1.png\n" +
                        "wait 0.4\ndump dropped.json\n");
    const Dump room = run.dump("room.json");
    ASSERT_EQ(room.all("hintArrow.png").size(), 18u);
    struct Spot {
        double x, y;  // where the arrow points
        double rotation;
    };
    const Spot rooms[] = {{186, 184, 0}, {252, 410, 0}, {74, 546, 0},
                          {538, 571, 0}, {890, 257, 0}, {926, 581, -90}};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const Json arrow = room.node("hintArrow.png", n);
        const Spot& at = rooms[n - 1];
        EXPECT_DOUBLE_EQ(arrow.num("rotation"), at.rotation);
        if (at.rotation == 0) {
            EXPECT_DOUBLE_EQ(Dump::x(arrow), at.x);
            EXPECT_GE(Dump::y(arrow), at.y + 10);
            EXPECT_LE(Dump::y(arrow), at.y + 15);
        } else {
            EXPECT_DOUBLE_EQ(Dump::y(arrow), at.y);
            EXPECT_GE(Dump::x(arrow), at.x - 10);
            EXPECT_LE(Dump::x(arrow), at.x);
        }
    }
    EXPECT_EQ(arrowsOnBoard(room), 6);
    EXPECT_EQ(arrowsOnBoard(run.dump("tapped.json")), 0) << "a room tap hides them all";
    const Dump pencils = run.dump("pencils.json");
    EXPECT_EQ(arrowsOnBoard(pencils), 3) << "1.5 s after the tap, one on each pencil";
    for (int n = 1; n <= 3; ++n) {
        const Json pencil = pencils.node("TFC_PC_Pencil_" + std::to_string(n) + ".png");
        EXPECT_DOUBLE_EQ(Dump::x(pencils.node("hintArrow.png", n)), Dump::x(pencil)) << n;
    }
    EXPECT_EQ(arrowsOnBoard(run.dump("picked.json")), 0) << "a pick hides them all";
    EXPECT_EQ(arrowsOnBoard(run.dump("dropped.json")), 2) << "back over the loose ones";
}

// The duster of the chair: let go, it goes back to its work point in 0.5 s;
// the end comes only with a move after the dust is clean.
TEST(ThirdFloorCleaning, TheChairEndsOnTheMoveAfterItsDustIsClean) {
    const std::string clean =
        kOpenChair + rubMoves("@DustCleenTool.png", "@TFC_Layer_Chair_Dust.png", 85);
    LevelRun run = play(clean + "wait 0.4\ndump back.json\nwait 0.2\ndump rest.json\nwait 2\n" +
                        "dump clean.json\ndrag @DustCleenTool.png 500,500 in 0.1\nwait 0.1\n" +
                        "dump ended.json\nwait 2.2\n");
    const Json moving = run.dump("back.json").node("DustCleenTool.png");
    EXPECT_GT(Dump::actions(moving), 0) << "still on its way";
    leveltest::expectNodeAt(run.dump("rest.json").node("DustCleenTool.png"), 830, 180);
    const Dump clean2s = run.dump("clean.json");
    EXPECT_EQ(Dump::opacity(clean2s.node("TFC_Layer_Chair_Dust.png")), 0);
    EXPECT_TRUE(clean2s.shown("TFC_Chair_Dirty.png")) << "no end without a move after";
    EXPECT_TRUE(run.dump("ended.json").shown("TFC_Chair_Clean.png"));
    EXPECT_EQ(leveltest::completionTimes(run).size(), 0u);
    EXPECT_EQ(run.result.events("effect_stop_all").size(), 1u) << "the end stops every effect";
}

// A touch that takes nothing moves nothing: a drag that starts beside a
// tool or an item, after it was taken and let go, leaves it where it rests.
TEST(ThirdFloorCleaning, ADragThatHoldsNothingLeavesTheToolsAlone) {
    struct Case {
        const char* name;
        std::string before;  // the popup open, its tool or item at rest
        const char* piece;
        double x, y;  // where it rests
    };
    const Case cases[] = {
        {"the chair's duster", kOpenChair + "tap @DustCleenTool.png\nwait 1.2\n",
         "DustCleenTool.png", 830, 180},
        {"a pencil sent home", kOpenComputer + "drag @TFC_PC_Pencil_1.png 500,400\nwait 0.5\n",
         "TFC_PC_Pencil_1.png", 86, 149},
        {"the computer's cloth", kPencilsIn + "wait 2\ntap @DustCleenHand.png\nwait 1.2\n",
         "DustCleenHand.png", 830, 180},
        {"a table object sent home",
         kDrawerOpen + "drag @TFC_Lyr_Table_Obj_1.png 300,700\nwait 0.5\n",
         "TFC_Lyr_Table_Obj_1.png", 755, 566},
        {"the window's spray bottle", kOpenWindow + "tap @Layer_tool_4_1.png\nwait 0.8\n",
         "Layer_tool_4_1.png", 830, 180},
        {"the window's wiper", kWindowSprayed + "tap @Layer_Tool_02.png\nwait 0.8\n",
         "Layer_Tool_02.png", 830, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run =
            play(c.before + "drag 300,80 600,400 900,160 in 0.5\nwait 0.1\n" + "dump after.json\n");
        leveltest::expectNodeAt(run.dump("after.json").node(c.piece), c.x, c.y);
    }
}

// The pencils: each lands in its own slot wherever it meets the stand; one
// let go elsewhere goes back; the cloth is not taken while it comes in;
// the computer ends in the very move that cleans its last dust.
TEST(ThirdFloorCleaning, PencilsLandInTheirOwnSlotsAndTheComputerEndsInItsLastMove) {
    struct Case {
        const char* name;
        std::string script;
        double x, y;  // where pencil 2 ends (design units), or 0
        std::size_t drops;
        int monitor;  // the monitor dust's opacity at the end
        bool clean;
    };
    const std::string rubAll = "down @DustCleenHand.png\n" + moves("@TFC_PC_moniterDust.png", 85) +
                               moves("@TFC_PC_KeyboardDust.png", 85);
    const Case cases[] = {
        {"pencil 2 on the stand's right edge",
         kOpenComputer + "drag @TFC_PC_Pencil_2.png @TFC_PC_PenHoler_1.png+58,0\nwait 1\n", 842,
         192, 1, 255, false},
        {"pencil 2 let go on the desk",
         kOpenComputer + "drag @TFC_PC_Pencil_2.png 500,500\nwait 1\n", 71, 84, 0, 255, false},
        {"the cloth while it comes in",
         kPencilsIn + "wait 1\n" + rub("@DustCleenHand.png", "@TFC_PC_moniterDust.png") +
             "wait 0.1\n",
         0, 0, 3, 255, false},
        {"the last dust one move short",
         kPencilsIn + "wait 1.7\n" + rubAll + moves("@TFC_PC_mouseDust.png", 84) + "up 100,100\n",
         0, 0, 3, 0, false},
        {"the move that cleans the last dust",
         kPencilsIn + "wait 1.7\n" + rubAll + moves("@TFC_PC_mouseDust.png", 85) + "up 100,100\n",
         0, 0, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script + "dump end.json\n");
        EXPECT_EQ(run.played("pencil droping in box.mp3").size(), c.drops);
        const Dump end = run.dump("end.json");
        if (c.x != 0) leveltest::expectNodeAt(end.node("TFC_PC_Pencil_2.png"), c.x, c.y);
        EXPECT_EQ(end.shown("TFC_Computer_Clean.png"), c.clean);
        EXPECT_EQ(Dump::opacity(end.node("TFC_PC_moniterDust.png")), c.monitor);
    }
}

// The computer and the photo frame turn the duster into the cloth; the
// cloth leaves 0.5 s after its last rub, takes 1 s home and turns back into
// the duster there, at the duster's own scale, ready for the next popup.
TEST(ThirdFloorCleaning, TheClothGoesHomeAndTurnsBackIntoTheDuster) {
    std::string frameRubbed =
        kIntro + "tap @TFC_PhotoFrame_Dirty.png\nwait 1.7\ndown @Layer_tool_4_1.png\n";
    for (int spray = 1; spray <= 4; ++spray)
        frameRubbed += "move @TFC_Lyr_PhotoFrame_Dust.png+15,-85\nwait 1.05\n";
    frameRubbed += "up 100,100\nwait 1.5\n" +
                   rubMoves("@DustCleenHand.png", "@TFC_Lyr_PhotoFrame_Dust.png", 85);
    struct Case {
        const char* name;
        std::string script;
    };
    const Case cases[] = {
        {"after the computer's last dust", kPencilsIn + "wait 1.7\ndown @DustCleenHand.png\n" +
                                               moves("@TFC_PC_moniterDust.png", 85) +
                                               moves("@TFC_PC_KeyboardDust.png", 85) +
                                               moves("@TFC_PC_mouseDust.png", 85) + "up 100,100\n"},
        {"after the photo frame's cloth step", frameRubbed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play("wait 5\ndump start.json\n" + c.script +
                            "wait 1.4\ndump away.json\nwait 0.2\ndump home.json\n");
        EXPECT_TRUE(run.dump("away.json").shown("DustCleenHand.png"));
        const Dump home = run.dump("home.json");
        EXPECT_FALSE(home.shown("DustCleenHand.png"));
        const Json& duster = home.node("DustCleenTool.png");
        leveltest::expectNodeAt(duster, 1300, 180);
        EXPECT_DOUBLE_EQ(Dump::scaleX(duster),
                         Dump::scaleX(run.dump("start.json").node("DustCleenTool.png")));
    }
}

// The spiders: a tap kills every spider under it, a dead one again (its
// fall starts over, the web's voice is due again once all are dead); the
// duster comes in after the touch that killed the last; 85 moves clear the
// web and the next move ends the task.
TEST(ThirdFloorCleaning, SpidersDieByTapsAndTheWebGoesOnTheMoveAfterItIsClear) {
    struct Case {
        const char* name;
        std::string script;
        std::size_t kills;
        std::size_t webVoices;
        bool ended;
    };
    const Case cases[] = {
        {"a tap beside every spider", kOpenSpiders + "tap 290,700\nwait 1\n", 0, 0, false},
        {"a dead spider tapped as it falls",
         kOpenSpiders + "tap @TFC_Lyr_Spider_web.png#1+0,-180\nwait 0.1\n"
                        "tap @TFC_Lyr_Spider_4.png\nwait 1.5\n",
         2, 0, false},
        {"all four, then one again",
         kSpidersDead + "wait 0.1\ntap @TFC_Lyr_Spider_4.png#4\nwait 1.5\n", 5, 2, false},
        {"the duster while it comes in",
         kSpidersDead + "wait 0.9\n" +
             rubMoves("@DustCleenTool.png", "@TFC_Lyr_Spider_Net.png", 86) + "wait 2.5\n",
         4, 1, false},
        {"85 moves over the web",
         kSpidersDead + "wait 1.2\n" +
             rubMoves("@DustCleenTool.png", "@TFC_Lyr_Spider_Net.png", 85) + "wait 2.5\n",
         4, 1, false},
        {"86 moves over the web",
         kSpidersDead + "wait 1.2\n" +
             rubMoves("@DustCleenTool.png", "@TFC_Lyr_Spider_Net.png", 86) + "wait 2.5\n",
         4, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script + "dump end.json\n");
        EXPECT_EQ(run.played("spider kill.mp3").size(), c.kills);
        EXPECT_EQ(run.played("Remove Spider Web.mp3").size(), c.webVoices);
        EXPECT_EQ(run.dump("end.json").shown("TFC_Spider.png"), !c.ended);
    }
}

// Once the spiders are dead every touch end brings the duster to its work
// point (0.5 s wait, 0.5 s slide); extra taps, however quick, leave it
// there, and the web voice that waits on the duster still comes once.
TEST(ThirdFloorCleaning, TheDusterComesToRestAtItsWorkPointWhateverTheTaps) {
    const std::string tap = "tap 100,700\n";
    struct Case {
        const char* name;
        std::string taps;
    };
    const Case cases[] = {
        {"no extra tap", ""},
        {"one extra tap", "wait 0.3\n" + tap},
        {"six quick taps", tap + tap + tap + tap + tap + tap},
        {"a tap as it slides", "wait 0.7\n" + tap},
        {"a tap as it slides, then two more", "wait 0.7\n" + tap + "wait 0.8\n" + tap + tap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(kSpidersDead + c.taps + "wait 1.2\ndump end.json\n");
        leveltest::expectNodeAt(run.dump("end.json").node("DustCleenTool.png"), 830, 180);
        EXPECT_EQ(run.played("Remove Spider Web.mp3").size(), 1u);
    }
}

// The spiders crawl with the level's seeded random numbers: a seed gives
// the same crawl every time, another seed another one.
TEST(ThirdFloorCleaning, TheSpidersCrawlTheSameWayForTheSameSeed) {
    struct Play {
        std::vector<std::string> trace;  // the taps land where the spiders are
        std::string dump;                // where they crawled and fell
        std::vector<double> threads;
    };
    const auto spiders = [](int seed) {
        LevelRun run = leveltest::runLevel(13, kSpidersDead + "wait 0.5\ndump spiders.json\n",
                                           {"--seed", std::to_string(seed)});
        EXPECT_EQ(run.result.status, 0) << run.result.err;
        Play out{run.result.trace, runnertest::readAll(run.path("spiders.json")), {}};
        const Dump dump = run.dump("spiders.json");
        for (const Json* thread : dump.all("TFC_Lyr_Spider_web.png"))
            out.threads.push_back((*thread)["world_box"].num("y"));
        EXPECT_EQ(run.played("spider kill.mp3").size(), 4u) << "seed " << seed;
        return out;
    };
    const Play first = spiders(1);
    const Play again = spiders(1);
    EXPECT_EQ(again.trace, first.trace);
    EXPECT_EQ(again.dump, first.dump);
    const Play other = spiders(2);
    ASSERT_EQ(other.threads.size(), 4u);
    EXPECT_NE(other.threads, first.threads);
}

// The table: the drawer takes a tap only when it is armed. With objects
// still loose it stays open; once shut, the task is over and taps on it do
// nothing (it is never armed again). Objects go to their own slots, or
// back where they lay with their own turn.
TEST(ThirdFloorCleaning, TheDrawerShutsOnceWhenEveryObjectIsIn) {
    struct Case {
        const char* name;
        std::string script;
        std::size_t cupboard;  // the drawer opened or shut
        double drawerY;
        std::size_t closeVoices;
        bool ended;
    };
    const std::string shut = kDrawerOpen + placeObjects(1, 7) + "tap @TFC_Lyr_Table_Bot.png\n";
    const Case cases[] = {
        {"six in, the drawer tapped",
         kDrawerOpen + placeObjects(1, 6) + "tap @TFC_Lyr_Table_Bot.png\nwait 0.6\n", 1, 309, 0,
         false},
        {"seven in, the drawer tapped", shut + "wait 0.6\n", 2, 529, 1, true},
        {"the shut drawer tapped again and again",
         shut + "wait 0.6\ntap @TFC_Lyr_Table_Bot.png\nwait 0.6\ntap @TFC_Lyr_Table_Bot.png\n"
                "wait 0.6\ntap @TFC_Lyr_Table_Bot.png\nwait 0.6\n",
         2, 529, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script + "dump end.json\nwait 2\n");
        EXPECT_EQ(run.played("CUPBOARD opening.MP3").size(), c.cupboard);
        EXPECT_EQ(run.played("Tap to Close the drawer.mp3").size(), c.closeVoices);
        EXPECT_EQ(run.result.events("effect_stop_all").size(), 1u)
            << "opening the drawer stops every sound, shutting it does not";
        const Dump end = run.dump("end.json");
        EXPECT_DOUBLE_EQ(Dump::y(end.node("TFC_Lyr_Table_Bot.png")), c.drawerY);
        EXPECT_EQ(end.shown("TFC_Table_Objects.png"), !c.ended);
        EXPECT_EQ(leveltest::completionTimes(run).size(), 0u);
    }

    // The objects of the shut drawer ride 220 above their slots.
    const Dump closed = play(shut + "wait 0.6\ndump end.json\n").dump("end.json");
    const double slots[7][2] = {{479, 309}, {433, 299}, {397, 309}, {358, 301},
                                {285, 299}, {205, 301}, {159, 318}};
    for (int k = 1; k <= 7; ++k) {
        const Json object = closed.node("TFC_Lyr_Table_Obj_" + std::to_string(k) + ".png");
        EXPECT_NEAR(Dump::x(object), slots[k - 1][0], 0.01) << k;
        EXPECT_NEAR(Dump::y(object), slots[k - 1][1] + 220, 0.01) << k;
        EXPECT_DOUBLE_EQ(object.num("rotation"), 0) << k;
    }

    // A miss: back where it lay, still turned as it was.
    LevelRun missed =
        play(kDrawerOpen + "dump before.json\ndrag @TFC_Lyr_Table_Obj_3.png 600,100\n" +
             "wait 0.5\ndump end.json\n");
    const Json before = missed.dump("before.json").node("TFC_Lyr_Table_Obj_3.png");
    const Json after = missed.dump("end.json").node("TFC_Lyr_Table_Obj_3.png");
    leveltest::expectNodeAt(after, 716, 419);
    EXPECT_DOUBLE_EQ(after.num("rotation"), before.num("rotation"));
    EXPECT_TRUE(missed.played("object place in cuoboard.MP3").empty());
}

// The glass: a spray needs the bottle's tip over the dirt and comes at most
// once a second, moves or not; four sprays bring the wiper. The window
// ends on the first wiping move after its bar is empty; the drops fade with
// it; a move beside the dirt only starts the work sound.
TEST(ThirdFloorCleaning, TheWindowIsSprayedFourTimesAndWipedToItsEnd) {
    struct Spray {
        const char* name;
        std::string script;
        std::size_t sprays;
        bool wiperComes;
    };
    const std::string swing = "down @Layer_tool_4_1.png\n" + moves(kWindowSprayAt, 30);
    const Spray sprays[] = {
        {"many moves in one frame", swing + "up 100,100\nwait 3\n", 1, false},
        {"a finger held still", swing + "wait 3\nup 100,100\nwait 3\n", 1, false},
        {"the bottle beside the dirt",
         "drag @Layer_tool_4_1.png 900,600 910,600 900,600 in 2\nwait 3\n", 0, false},
        {"a second of moves", rub("@Layer_tool_4_1.png", kWindowSprayAt, 30, 1.5) + "wait 3\n", 2,
         false},
        {"four sprays", rub("@Layer_tool_4_1.png", kWindowSprayAt, 60, 4) + "wait 3\n", 4, true},
    };
    for (const Spray& c : sprays) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(kOpenWindow + c.script);
        EXPECT_EQ(run.played("SPRAY.mp3").size(), c.sprays);
        EXPECT_EQ(run.played("Drag and move wiper.mp3").size(), c.wiperComes ? 1u : 0u);
    }

    struct Wipe {
        const char* name;
        std::string script;
        int dropOpacity;  // of every drop at the end
        bool ended;
    };
    const Wipe wipes[] = {
        {"moves beside the dirt",
         "down @Layer_Tool_02.png\n" + moves("112,684", 20) + "up 100,700\n", 200, false},
        {"100 wiping moves", rubMoves("@Layer_Tool_02.png", kWindowDirt, 100), 0, false},
        {"101 wiping moves", rubMoves("@Layer_Tool_02.png", kWindowDirt, 101), 0, true},
    };
    for (const Wipe& c : wipes) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(kWindowSprayed + c.script + "dump end.json\nwait 3\n");
        const Dump end = run.dump("end.json");
        const std::vector<const Json*> drops = end.all("Layer_WaterDrop.png");
        ASSERT_EQ(drops.size(), 42u) << "21 in each glass";
        for (std::size_t i = 21; i < drops.size(); ++i)
            EXPECT_EQ(Dump::opacity(*drops[i]), c.dropOpacity) << i;
        EXPECT_EQ(end.shown("TFC_Sun_Light.png"), c.ended);
        // The work sound starts also beside the dirt, and stops with the
        // touch's end in the same frame.
        ASSERT_EQ(run.played("DUSTER.mp3").size(), 1u);
        const double started = run.played("DUSTER.mp3")[0];
        EXPECT_EQ(expectWorkSoundsStopped(run), 1);
        for (const std::string& line : run.result.events("effect_stop"))
            EXPECT_NEAR(std::atof(runnertest::field(line, "t").c_str()), started, 0.02);
    }
}

// The numbered arrows' entries of isHintShowing that an earlier visit (of
// this level or another) left set are cleared when the level is created,
// so that no arrow is taken for one already showing.
class ThirdFloorCleaningCreated : public enginetest::EngineTest {};

TEST_F(ThirdFloorCleaningCreated, ClearsTheArrowEntriesAnEarlierVisitLeftSet) {
    whichLevel = 13;
    for (bool& showing : isHintShowing) showing = true;
    engine::Layer* layer = runLayer();
    ThirdFloorCleaning* level = ThirdFloorCleaning::create();
    ASSERT_NE(level, nullptr);
    layer->addChild(level);
    for (int n = 1; n <= 18; ++n) EXPECT_FALSE(isHintShowing[n]) << n;
    for (bool& showing : isHintShowing) showing = false;
    isExitShow = false;
}

}  // namespace
