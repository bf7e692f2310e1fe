// Level 4, the store-room repair, played through the headless runner from
// `--level 4` with touches only; the scene dumps of the scripts show the
// marks and places of the pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
using leveltest::taskArrowsOverRoom;

using leveltest::kIntro;

// Each popup opened from the room, its voices spoken.
const std::string kOpenLadder = kIntro + "tap @StoreRoom_Ladder.png\nwait 1.9\n";
const std::string kOpenBoard = kIntro + "tap 521,497\nwait 2.6\n";
const std::string kOpenBulb = kIntro + "tap @StoreRoom_Light.png\nwait 2.6\n";
const std::string kOpenWall = kIntro + "tap @StoreRoom_Crack.png\nwait 0.6\n";
const std::string kOpenHeater = kIntro + "tap @StoreRoom_Geaser.png\nwait 2.6\n";
const std::string kOpenWasher = kIntro + "tap @StoreRoom_WashingMachine.png\nwait 2.1\n";

// The board up to its step 1 (both cracked chips out), and the bulb up to
// the new bulb seated in the socket.
const std::string kBoardStep1 = kOpenBoard +
                                "tap @ElectricBoard_CrackChip1.png\nwait 0.2\n"
                                "tap @ElectricBoard_CrackChip2.png\nwait 0.3\n";
const std::string kBulbSeated = kOpenBulb +
                                "tap @Bulb_Broke.png\nwait 2.3\n"
                                "drag @Bulb_Bulb1.png 517,373\nwait 1\n";
const std::string kFourTurns =
    "tap @Bulb_Bulb1.png\nwait 0.6\ntap @Bulb_Bulb1.png\nwait 0.6\n"
    "tap @Bulb_Bulb1.png\nwait 0.6\ntap @Bulb_Bulb1.png\n";
// The wall up to the loaded shovel resting beside the plaster.
const std::string kWallScraped =
    kOpenWall +
    "drag @WallPopup_Tool1.png 526,302 460,302 600,302 460,302 600,302 in 10\nwait 1.6\n";
const std::string kShovelLoaded =
    kWallScraped + "drag @WallPopup_Shovel1.png @WallPopup_Cement.png\nwait 1.3\n";
// Three rubs on the pipe, one a second, in 2.5 s.
std::string rubs(const char* pipe) {
    const std::string p = std::string("@") + pipe;
    return "drag " + p + " " + p + "+30,0 " + p + "+-30,0 " + p + " in 2.5\n";
}
const std::string kHeaterMended =
    kOpenHeater + rubs("GeaserPopup_BrokenPipe.png") + "wait 3.3\n" + rubs("GeaserPopup_Pipe.png");

bool handParked(const Dump& dump) {
    return Dump::x(dump.node("HandHint.png")) > 10000;
}

const leveltest::LevelHarness play{4};

TEST(StoreRoomRepair, PlayedByTouchFromItsStartToTheCompletionPopup) {
    LevelRun run = play(leveltest::scriptFile("level04/playthrough.txt"));

    const std::vector<std::string> voices = {
        "Please help me to repair my.mp3",
        "store room.mp3",
        "fix the staircase.mp3",
        "arrange the woods.mp3",
        "fix the wood with hammer.mp3",
        "fix the circuit board.mp3",
        "Remove damaged circuits.mp3",
        "attach the new circuits.mp3",
        "fix the light bulb.mp3",
        "remove the bulb.mp3",
        "attach new bulb.mp3",
        "tap on the bulb.mp3",
        "fix the broken wall.mp3",
        "Add some cement.mp3",
        "paint the wall.mp3",
        "remove the broken pipe.mp3",
        "attach the new pipe.mp3",
        "fix the washing machine.mp3",
        "remove the broken door glass.mp3",
        "attach the new door glass.mp3",
    };
    EXPECT_EQ(run.playedOf(voices), voices);

    // The second voice of each opening comes its gap after the first; the
    // heater's second sound is the water's loop.
    leveltest::expectPlayedOnTime(
        run, {
                 {"arrange the woods.mp3", "fix the staircase.mp3", 0, 1.3},
                 {"Remove damaged circuits.mp3", "fix the circuit board.mp3", 0, 2},
                 {"remove the bulb.mp3", "fix the light bulb.mp3", 0, 2},
                 {"water.mp3", "remove the broken pipe.mp3", 0, 2},
                 {"remove the broken door glass.mp3", "fix the washing machine.mp3", 0, 1.49},
             });

    // The work sounds: each one-shot is started only while none plays, the
    // water's loop stops at the last rub.
    EXPECT_EQ(run.played("pipe_rotate_remove.mp3").size(), 6u);
    EXPECT_EQ(run.played("hammer_metal.mp3").size(), 4u);
    EXPECT_EQ(run.played("screwdriver.mp3").size(), 6u);
    EXPECT_EQ(run.played("bulb_remove_from_socket.mp3").size(), 4u);
    EXPECT_EQ(run.played("damaged_circuit_goes_out.mp3").size(), 2u);
    EXPECT_EQ(run.played("broken_glass_put.mp3").size(), 5u);
    EXPECT_EQ(run.played("2_cement_tool.mp3").size(), 1u);
    EXPECT_GE(run.played("1_cement_tool.mp3").size(), 1u);
    EXPECT_GE(run.played("paint_brush.mp3").size(), 1u);
    EXPECT_EQ(leveltest::expectEveryLoopStopped(run), 1) << "the water's loop";
    EXPECT_EQ(run.stopped().size(), 1u);

    // Each task ends: its popup shut, its arrow gone, the room mended; the
    // completion comes once, after the sixth.
    leveltest::expectPopupTasksEndInTurn(
        run,
        {
            {"after-ladder.json", "LadderPopup_BG.png", "StoreRoom_Ladder1.png"},
            {"after-board.json", "ElectricBoard_BG.png", "StoreRoom_ElectricBoard1.png"},
            {"after-bulb.json", "Bulb_BG.png", "StoreRoom_Light1.png"},
            {"after-wall.json", "StoreRoomRepair_WallCrackBG.png", "StoreRoomRepair_Bg.png"},
            {"after-heater.json", "GeaserPopup_Geaser.png", "StoreRoom_Geaser1.png"},
            {"after-washer.json", "WashingPop_BG.png", "StoreRoom_WashingMachine1.png"},
        },
        taskArrowsOverRoom);
    const Dump wall = run.dump("after-wall.json");
    EXPECT_FALSE(wall.shown("StoreRoom_Crack.png")) << "the room's crack has gone";
    const Dump heater = run.dump("after-heater.json");
    EXPECT_EQ(Dump::scaleX(heater.node("StoreRoom_GeaserDrop1.png")), 0);
    EXPECT_FALSE(run.dump("after-board.json").shown("StoreRoom_ElectricBoardDust.png"));
    EXPECT_TRUE(run.dump("end.json").shown("HS_CmpBtn2.png")) << "the completion popup";
}

// Room taps: one popup at a time, none within the lock, none on a task that
// has ended or while a popup closes; the board answers in its fixed area.
TEST(StoreRoomRepair, RoomTapsOpenOnePopupAtATime) {
    struct Case {
        const char* name;
        std::string script;
        const char* voice;  // the first voice of the popup tapped last
        int openings;
        const char* openAtEnd;  // background of the popup open at the end, or null
    };
    const std::string bulbDone = kBulbSeated + kFourTurns;
    const Case cases[] = {
        {"a second object within the lock",
         kIntro + "tap @StoreRoom_Ladder.png\nwait 0.2\ntap @StoreRoom_Crack.png\nwait 1\n",
         "fix the broken wall.mp3", 0, "LadderPopup_BG.png"},
        {"the board's picture is not its tap area",
         kIntro + "tap @StoreRoom_ElectricBoard.png+-50,0\nwait 1\n", "fix the circuit board.mp3",
         0, nullptr},
        {"the board's fixed area", kIntro + "tap 475,446\nwait 1\n", "fix the circuit board.mp3", 1,
         "ElectricBoard_BG.png"},
        {"the bulb while its popup waits to close",
         bulbDone + "wait 1\ntap @StoreRoom_Light1.png\nwait 2\n", "fix the light bulb.mp3", 1,
         nullptr},
        {"the bulb while its popup shrinks",
         bulbDone + "wait 2.2\ntap @StoreRoom_Light1.png\nwait 1\n", "fix the light bulb.mp3", 1,
         nullptr},
        {"the ladder while the bulb popup shrinks",
         bulbDone + "wait 2.2\ntap @StoreRoom_Ladder.png\nwait 1\n", "fix the staircase.mp3", 0,
         nullptr},
        {"the finished bulb once its popup has shut",
         bulbDone + "wait 3\ntap @StoreRoom_Light1.png\nwait 1\n", "fix the light bulb.mp3", 1,
         nullptr},
        {"the ladder once the bulb popup has shut",
         bulbDone + "wait 3\ntap @StoreRoom_Ladder.png\nwait 1\n", "fix the staircase.mp3", 1,
         "LadderPopup_BG.png"},
        {"nothing while the quit overlay is up",
         kIntro + "key back\nwait 0.3\ntap @StoreRoom_Ladder.png\nwait 1\n",
         "fix the staircase.mp3", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script + "dump end.json\n");
        EXPECT_EQ(run.played(c.voice).size(), static_cast<std::size_t>(c.openings));
        const Dump end = run.dump("end.json");
        for (const char* popup :
             {"LadderPopup_BG.png", "ElectricBoard_BG.png", "Bulb_BG.png", "WashingPop_BG.png"})
            EXPECT_EQ(popupFillsBoard(end, popup),
                      c.openAtEnd != nullptr && std::string(popup) == c.openAtEnd)
                << popup;
    }
}

// Once the fourth turn has lit the lamp the bulb takes no more taps: no turn
// is counted, "bulb_lights_up.mp3" is not cut by a turn's stop of every
// effect, and no pressing hand is left over the room.
TEST(StoreRoomRepair, BulbTakesNoTapAfterItsFourthTurn) {
    LevelRun run = play(kBulbSeated + kFourTurns +
                        "wait 0.6\ntap 517,373\nwait 0.6\ntap 517,373\nwait 0.4\ntap 517,373\n"
                        "wait 1.5\ndump end.json\n");
    EXPECT_EQ(run.played("bulb_remove_from_socket.mp3").size(), 4u);
    EXPECT_EQ(run.result.events("effect_stop_all").size(), 4u) << "one stop of all per turn";
    ASSERT_EQ(run.played("bulb_lights_up.mp3").size(), 1u);
    const Dump end = run.dump("end.json");
    EXPECT_TRUE(popupHasNoSize(end, "Bulb_BG.png"));
    EXPECT_TRUE(handParked(end));
    EXPECT_EQ(taskArrowsOverRoom(end), 5);
}

// Each turn is one accepted tap: a tap during a turn's rise is not counted.
TEST(StoreRoomRepair, BulbTurnsIgnoreTapsWhileTheBulbRises) {
    LevelRun run = play(kBulbSeated +
                        "tap @Bulb_Bulb1.png\nwait 0.2\ntap @Bulb_Bulb1.png\nwait 0.5\n"
                        "dump one-turn.json\n");
    EXPECT_EQ(run.played("bulb_remove_from_socket.mp3").size(), 1u);
    expectNodeAt(run.dump("one-turn.json").node("Bulb_Bulb1.png"), 517, 298);
}

// Once the heater is mended, further rubs on the pipe do nothing: the mend
// stops the water once, and its burst and count come once.
TEST(StoreRoomRepair, HeaterTakesNoRubAfterItIsMended) {
    LevelRun run = play(kHeaterMended + "wait 1.1\n" + rubs("GeaserPopup_Pipe.png") +
                        "wait 0.5\ndump end.json\n");
    EXPECT_EQ(run.played("pipe_rotate_remove.mp3").size(), 6u);
    const auto water = run.effects();
    long waterId = -1;
    for (const auto& e : water)
        if (e.file == "water.mp3") waterId = e.id;
    ASSERT_NE(waterId, -1);
    const std::vector<long> stopped = run.stopped();
    EXPECT_EQ(std::count(stopped.begin(), stopped.end(), waterId), 1);
    int praises = 0;
    for (const char* praise : {"excellent.mp3", "great.mp3", "fantastic.mp3", "very_nice.mp3",
                               "well_done.mp3", "awesome.mp3"})
        praises += static_cast<int>(run.played(praise).size());
    EXPECT_EQ(praises, 1) << "one burst";
    const Dump end = run.dump("end.json");
    EXPECT_TRUE(popupHasNoSize(end, "GeaserPopup_Geaser.png"));
    EXPECT_EQ(taskArrowsOverRoom(end), 5);
}

// The heater: taps do nothing; moves outside the pipe count nothing; the
// broken pipe leaves three rubs above its start and the new one comes back
// there and goes down to the start with its three rubs.
TEST(StoreRoomRepair, HeaterPipeRubs) {
    LevelRun run = play(kOpenHeater +
                        "tap @GeaserPopup_BrokenPipe.png\nwait 0.2\n"
                        "drag 200,200 300,300 200,200 in 1.5\nwait 0.2\n"
                        "dump untouched.json\n" +
                        rubs("GeaserPopup_BrokenPipe.png") + "wait 3.3\ndump new-pipe.json\n" +
                        rubs("GeaserPopup_Pipe.png") + "wait 0.6\ndump mended.json\n");
    const Dump untouched = run.dump("untouched.json");
    expectNodeAt(untouched.node("GeaserPopup_BrokenPipe.png"), 542, 539);
    const Dump newPipe = run.dump("new-pipe.json");
    const auto& pipe = newPipe.node("GeaserPopup_Pipe.png");
    expectNodeAt(pipe, 542, 593);
    EXPECT_EQ(Dump::opacity(pipe), 250);
    expectNodeAt(run.dump("mended.json").node("GeaserPopup_Pipe.png"), 542, 539);
    EXPECT_EQ(run.played("pipe_rotate_remove.mp3").size(), 6u);
    EXPECT_EQ(run.played("tap.mp3").size(), 1u) << "only the room tap";
}

// A new chip gliding into its slot is not taken again: let go elsewhere, it
// would empty a slot that holds its chip, and soldering could never end.
TEST(StoreRoomRepair, BoardChipIsNotTakenWhileItGlidesIntoItsSlot) {
    LevelRun run = play(kBoardStep1 +
                        "down @ElectricBoard_Chip1.png#2\nmove 354,209\n"
                        "up 354,209\nwait 0.05\n"
                        "down 354,209\nmove 700,600\nwait 0.3\nup 700,600\nwait 0.5\n"
                        "dump placed.json\n");
    const Dump placed = run.dump("placed.json");
    const auto& slot = placed.node("ElectricBoard_Chip1.png");
    expectNodeAt(slot, 354, 209);
    EXPECT_EQ(Dump::opacity(slot), 255) << "the chip sits in its slot";
    EXPECT_EQ(run.played("tap.mp3").size(), 4u) << "room, two cracked chips, one pick";
}

// The board: each new chip fits only its own slot; the soldering tool is not
// taken while it traces and does nothing over a soldered chip; the hint then
// points at the lowest chip still waiting.
TEST(StoreRoomRepair, BoardChipsFitOnlyTheirOwnSlots) {
    LevelRun run = play(kBoardStep1 +
                        "tap @ElectricBoard_CrackChip1.png\n"  // flying out: nothing
                        "drag @ElectricBoard_Chip2.png#2 354,209 in 0.3\nwait 0.6\n"
                        "dump wrong-slot.json\n"
                        "drag @ElectricBoard_Chip1.png#2 354,209\nwait 0.3\n"
                        "drag @ElectricBoard_Chip2.png#2 245,291\nwait 0.3\n"
                        "drag @ElectricBoard_Chip3.png#2 266,385\nwait 1.3\n"
                        "drag @ElectricBoard_Welding1.png 354,209\nwait 0.5\n"
                        "tap @ElectricBoard_Welding2.png\nwait 2.1\n"
                        "drag @ElectricBoard_Welding1.png 354,209 in 0.3\nwait 0.6\n"
                        "dump soldered-again.json\n");
    EXPECT_EQ(run.played("damaged_circuit_goes_out.mp3").size(), 2u);
    const Dump wrong = run.dump("wrong-slot.json");
    expectNodeAt(wrong.node("ElectricBoard_Chip2.png", 2), 760, 133);
    EXPECT_EQ(Dump::opacity(wrong.node("ElectricBoard_Chip2.png")), 0) << "its slot stops blinking";
    EXPECT_EQ(Dump::opacity(wrong.node("ElectricBoard_Chip1.png")), 0);
    const Dump again = run.dump("soldered-again.json");
    expectNodeAt(again.node("ElectricBoard_Welding1.png"), 885, 169);
    EXPECT_EQ(Dump::opacity(again.node("ElectricBoard_Chip1.png")), 250) << "soldered";
    EXPECT_EQ(Dump::opacity(again.node("ElectricBoard_Chip2.png")), 255) << "still waiting";
    EXPECT_EQ(run.played("screwdriver.mp3").size(), 2u) << "one soldering";
}

// The ladder: a step carried onto a rung whose step is still gliding in is
// not taken (both steps in one rung would leave the other empty for good);
// the hammer over a struck step does nothing.
TEST(StoreRoomRepair, LadderRungsTakeOneStepEach) {
    LevelRun run = play(kOpenLadder +
                        "down @LadderPopup_Stick.png\nmove 327,272\nup 327,272\nwait 0.05\n"
                        "drag @LadderPopup_Stick.png#2 327,272 in 0.1\nwait 0.6\n"
                        "dump refused.json\n"
                        "drag @LadderPopup_Stick.png 327,412\nwait 1.8\n"
                        "drag @LadderPopup_Hammer.png 420,412\nwait 2.2\n"
                        "drag @LadderPopup_Hammer.png 420,412 in 0.3\nwait 0.6\n"
                        "dump struck-again.json\n");
    const Dump refused = run.dump("refused.json");
    expectNodeAt(refused.node("LadderPopup_Stick.png", 2), 793, 201);
    EXPECT_FALSE(Dump::visible(refused.node("LadderPopup_Stick2.png")));
    EXPECT_EQ(run.played("fix the wood with hammer.mp3").size(), 1u);
    const Dump again = run.dump("struck-again.json");
    expectNodeAt(again.node("LadderPopup_Hammer.png"), 797, 427);
    EXPECT_EQ(Dump::opacity(again.node("LadderPopup_Stick2.png", 2)), 255)
        << "the lower step waits";
    EXPECT_EQ(run.played("hammer_metal.mp3").size(), 2u);
}

// The hammer glides in from the right once both steps are in (after 0.3 s,
// in 1 s). Taken on its way and let go short of a step, it goes back to
// where it was taken and rests there; its voice still comes on time.
TEST(StoreRoomRepair, TheHammerTakenOnItsWayInGoesBackWhereItWasTaken) {
    LevelRun run = play(kOpenLadder +
                        "drag @LadderPopup_Stick.png 327,412 in 0.1\nwait 0.5\n"
                        "drag @LadderPopup_Stick.png 327,272 in 0.1\nwait 1.4\ndump taken.json\n"
                        "drag @LadderPopup_Hammer.png 500,600 in 0.05\nwait 1.5\ndump end.json\n");
    const leveltest::Json taken = run.dump("taken.json").node("LadderPopup_Hammer.png");
    ASSERT_GT(Dump::x(taken), 797) << "still on its way";
    ASSERT_LT(Dump::x(taken), 1024) << "on the board";
    expectNodeAt(run.dump("end.json").node("LadderPopup_Hammer.png"), Dump::x(taken),
                 Dump::y(taken));
    const std::vector<double> voice = run.played("fix the wood with hammer.mp3");
    ASSERT_EQ(voice.size(), 1u);
    EXPECT_NEAR(voice[0] - run.played("put.mp3")[1], 0.3 + 0.3 + 1.0, 0.02);
}

// The wall: a lifted scraper keeps what it scraped; the empty shovel over the
// plaster does nothing; the loaded shovel rests free to pick, but once its
// sweep has started it is not taken again.
TEST(StoreRoomRepair, WallToolsKeepTheirWorkAndTheSweepRunsOnce) {
    LevelRun half = play(kOpenWall +
                         "drag @WallPopup_Tool1.png 526,302 460,302 600,302 in 2\nwait 0.6\n"
                         "dump lifted.json\n");
    const Dump lifted = half.dump("lifted.json");
    const int crack = Dump::opacity(lifted.node("WallPopup_Crack.png"));
    EXPECT_LT(crack, 255);
    EXPECT_GT(crack, 0);
    EXPECT_EQ(crack + Dump::opacity(lifted.node("WallPopup_Plaster1.png")), 255);
    expectNodeAt(lifted.node("WallPopup_Tool1.png"), 921, 153);

    LevelRun run = play(kWallScraped +
                        "drag @WallPopup_Shovel1.png 492,398 in 0.3\nwait 0.6\n"
                        "dump empty-over-plaster.json\n"
                        "drag @WallPopup_Shovel1.png @WallPopup_Cement.png\nwait 1.3\n"
                        "drag @WallPopup_Shovel2.png 800,133 900,300 in 0.3\nwait 0.6\n"
                        "dump loaded-back.json\n"
                        "drag @WallPopup_Shovel2.png 492,398\nwait 2\n"
                        "drag @WallPopup_Shovel2.png 492,398 in 0.3\nwait 12\n"
                        "dump brush-in.json\n");
    const Dump empty = run.dump("empty-over-plaster.json");
    expectNodeAt(empty.node("WallPopup_Shovel1.png"), 393, 123);
    const Dump back = run.dump("loaded-back.json");
    const auto& shovel = back.node("WallPopup_Shovel2.png");
    expectNodeAt(shovel, 404, 133);
    EXPECT_EQ(Dump::opacity(shovel), 250);
    EXPECT_EQ(run.played("2_cement_tool.mp3").size(), 1u);
    EXPECT_EQ(run.played("paint the wall.mp3").size(), 1u) << "one sweep";
    const Dump brush = run.dump("brush-in.json");
    expectNodeAt(brush.node("WallPopup_Brush.png"), 793, 90);
}

// The washing machine: a piece let go short of the plate returns and sinks
// under the raised handle; pieces on the plate are not taken again and land
// by the order of placing; the new glass fits on touching the door.
TEST(StoreRoomRepair, WasherPiecesGoOnThePlateOnce) {
    LevelRun run = play(kOpenWasher +
                        "drag @WashngMachine_Glass3.png 300,650 in 0.2\nwait 0.6\n"
                        "dump missed.json\n"
                        "drag @WashngMachine_Glass3.png @WashingPop_Plate.png\nwait 0.6\n"
                        "drag @WashngMachine_Glass1.png @WashingPop_Plate.png\nwait 0.6\n"
                        "tap @WashngMachine_Glass3.png\nwait 0.1\n"
                        "dump two-on-plate.json\n");
    const Dump missed = run.dump("missed.json");
    const auto& piece = missed.node("WashngMachine_Glass3.png");
    expectNodeAt(piece, 627, 291);
    EXPECT_EQ(Dump::z(piece), 0);
    EXPECT_EQ(Dump::z(missed.node("WashingPop_MachineHandle.png")), 1);
    const Dump two = run.dump("two-on-plate.json");
    expectNodeAt(two.node("WashngMachine_Glass3.png"), 703, 169);
    expectNodeAt(two.node("WashngMachine_Glass1.png"), 783, 169);
    EXPECT_EQ(run.played("tap.mp3").size(), 4u) << "room, three picks; not the piece on the plate";
}

}  // namespace
