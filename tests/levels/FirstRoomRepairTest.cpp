// Level 5, the living-room repair, played through the headless runner from
// `--level 5` with touches only; the scene dumps of the scripts show the
// marks and places of the pieces.
#include <gtest/gtest.h>

#include <algorithm>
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

using leveltest::kIntro;

// Up to a task's first step, each popup open and its first voice spoken.
const std::string kOpenLamp = kIntro + "tap @FRRepair_Light1.png\nwait 0.6\n";
const std::string kOpenFrames = kIntro + "tap @FRRepair_Frame1.png\nwait 0.6\n";
const std::string kOpenSofa = kIntro + "tap @FRRepair_Sofa1.png\nwait 0.6\n";
const std::string kOpenWoodenChair = kIntro + "tap @FRRepair_WoodenChair0.png\nwait 0.6\n";
const std::string kOpenTable = kIntro + "tap @FRRepair_Table1.png\nwait 0.6\n";

// The lamp up to the new bulb waiting beside the socket.
const std::string kNewBulbBack = kOpenLamp + "tap @FRBulb_Broke.png\nwait 2.4\n";
// The frames task up to its step 2 (the new nails on the plate), and up to
// step 4 (both nails hammered, the frames back on the plate).
const std::string kFramesStep2 = kOpenFrames +
                                 "drag @FR_Frames_RotateFrame1.png @WashingPop_Plate.png\n"
                                 "wait 0.4\n"
                                 "drag @FR_Frames_RotateFrame2.png @WashingPop_Plate.png\n"
                                 "wait 2\n"
                                 "drag @FR_Frames_BendNail.png @WashingPop_Plate.png\n"
                                 "wait 0.4\n"
                                 "drag @FR_Frames_BendNail.png @WashingPop_Plate.png\n"
                                 "wait 2\n";
const std::string kHole1 = "@FR_Frames_Holes.png+113,114";
const std::string kHole2 = "@FR_Frames_Holes.png+-112,-129";
const std::string kFramesStep4 = kFramesStep2 + "drag @FR_Frames_TrayNail.png " + kHole1 +
                                 "\nwait 0.4\n"
                                 "drag @FR_Frames_TrayNail.png " +
                                 kHole2 +
                                 "\nwait 0.5\n"
                                 "drag @FR_Frames_Hammer.png " +
                                 kHole1 +
                                 "\nwait 1.8\n"
                                 "drag @FR_Frames_Hammer.png " +
                                 kHole2 + "\nwait 3.3\n";
// The table's first seven pieces dragged onto the plate, and the eighth put
// down on it by hand (down, one move), so that the script knows the moment
// the new glass starts to slide in.
const std::string kSevenPiecesOnPlate = [] {
    std::string s;
    for (int i = 1; i <= 7; ++i)
        s += "drag @FRTable_Glass" + std::to_string(i) + ".png @WashingPop_Plate.png\nwait 0.4\n";
    return s;
}();
const std::string kEighthPieceOnPlate =
    "down @FRTable_Glass8.png\nmove @WashingPop_Plate.png\nup @WashingPop_Plate.png\n";

// Task arrows over the room (the hint layer parks its own arrows far away).
int taskArrowsShown(const Dump& dump) {
    int shown = 0;
    for (const auto* arrow : dump.all("hintArrow.png"))
        shown += Dump::visible(*arrow) && Dump::y(*arrow) < 1000 ? 1 : 0;
    return shown;
}

// The tray nail that has not gone into a hole (the other one is spent).
leveltest::Json liveTrayNail(const Dump& dump) {
    for (const auto* tray : dump.all("FR_Frames_TrayNail.png"))
        if (Dump::scaleX(*tray) != 0) return *tray;
    ADD_FAILURE() << "no tray nail left";
    return {};
}

// A task has ended: its popup shut, the room object repaired, and only
// `arrowsLeft` task arrows still shown.
void expectTaskEnded(const Dump& dump, const char* popup, const char* repaired, int arrowsLeft) {
    EXPECT_TRUE(popupHasNoSize(dump, popup));
    EXPECT_TRUE(dump.shown(repaired));
    EXPECT_EQ(taskArrowsShown(dump), arrowsLeft);
}

const leveltest::LevelHarness play{5};

TEST(FirstRoomRepair, PlayedByTouchFromItsStartToTheCompletionPopup) {
    LevelRun run = play(leveltest::scriptFile("level05/playthrough.txt"));

    // The intro popup, then every task's spoken instructions in order.
    const std::vector<std::string> voices = {
        "Please help me to repair my.mp3",
        "living room.mp3",
        "fix the broken lamp.mp3",
        "remove the broken lamp.mp3",
        "attach the new lamp.mp3",
        "lamp_shade_new_attach.mp3",
        "fix the photo frame properly.mp3",
        "remove the frames.mp3",
        "Remove the nails.mp3",
        "attach new nails.mp3",
        "fix the nails with hammer.mp3",
        "attach the frames.mp3",
        "fix the sofa.mp3",
        "tap on thread reel.mp3",
        "drag and drop the needle.mp3",
        "fix the chair.mp3",
        "tap on thread reel.mp3",
        "drag and drop the needle.mp3",
        "fix the leg of the chair.mp3",
        "drag and drop the glue gun.mp3",
        "attach the chair leg.mp3",
        "fix the glass of the table.mp3",
        "remove the broken glass.mp3",
        "attach the new glass.mp3",
    };
    EXPECT_EQ(run.playedOf(voices), voices);
    EXPECT_EQ(run.played("TapBtn.mp3").size(), 1u) << "the intro's start button";

    // Every looping work sound is stopped when its work ends, though no
    // sound file is there: a missing loop plays silently until stopped.
    EXPECT_GT(leveltest::expectEveryLoopStopped(run), 0) << "the sewing machine's loop";

    // Each task ends: its popup shut, its arrow gone, the room object
    // repaired; the completion comes once, after the sixth.
    leveltest::expectPopupTasksEndInTurn(
        run,
        {
            {"after-lamp.json", "FRBulb_BG.png", "FRRepair_Light2.png"},
            {"after-frames.json", "FRFrame_BG.png", "FRRepair_Frame2.png"},
            {"after-sofa.json", "FRSofa_BG.png", "FRRepair_Sofa2.png"},
            {"after-armchair.json", "FRChair_BG.png", "FRRepair_Chair2.png"},
            {"after-wooden-chair.json", "FRWChair_BG.png", "FRRepair_WoodenChair2.png"},
            {"after-table.json", "FRTable_BG.png", "FRRepair_Table2.png"},
        },
        taskArrowsShown);
    const Dump last = run.dump("after-table.json");
    EXPECT_FALSE(last.shown("FRRepair_WoodenChair1.png")) << "the fallen leg has gone";
    EXPECT_TRUE(last.shown("HS_CmpBtn2.png")) << "the completion popup";
}

// Room taps: one popup at a time, and none while a popup opens or closes.
TEST(FirstRoomRepair, RoomTapsAreRefusedWhileAPopupIsNotShut) {
    struct Case {
        const char* name;
        std::string script;
        int lampOpenings;
        bool lampOpenAtEnd;
        bool sofaOpens;
    };
    const std::string bulbIn =
        kNewBulbBack + "drag @FRBulb_Bulb.png @Bulb_Lamp.png+-12,-148 in 0.1\n";
    const Case cases[] = {
        {"a second tap within the lock",
         kIntro + "tap @FRRepair_Light1.png\nwait 0.2\n"
                  "tap @FRRepair_Sofa1.png\nwait 1\n",
         1, true, false},
        // The lamp popup waits 2.5 s with its scale at 1 (the touch is the
        // popup's, which has nothing left to do), then shrinks for 0.5 s
        // before its completion hides the arrow.
        {"the lamp while its popup waits to close",
         bulbIn + "wait 1.5\ntap @FRRepair_Light2.png\nwait 2\n", 1, false, false},
        {"the lamp while its popup shrinks",
         bulbIn + "wait 2.7\ntap @FRRepair_Light2.png\nwait 1\n", 1, false, false},
        {"the sofa while the lamp popup shrinks",
         bulbIn + "wait 2.7\ntap @FRRepair_Sofa1.png\nwait 1\n", 1, false, false},
        {"the sofa once the lamp popup has shut",
         bulbIn + "wait 3.2\ntap @FRRepair_Sofa1.png\nwait 1\n", 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script + "dump end.json\n");
        EXPECT_EQ(run.played("fix the broken lamp.mp3").size(),
                  static_cast<std::size_t>(c.lampOpenings));
        EXPECT_EQ(run.played("fix the sofa.mp3").size(), c.sofaOpens ? 1u : 0u);
        const Dump end = run.dump("end.json");
        EXPECT_EQ(popupFillsBoard(end, "FRSofa_BG.png"), c.sofaOpens);
        EXPECT_EQ(popupFillsBoard(end, "FRBulb_BG.png"), c.lampOpenAtEnd);
    }
}

TEST(FirstRoomRepair, LampBulbIgnoresTapsInFlightAndTheNewOneReturnsWhenMissed) {
    LevelRun run = play(kOpenLamp +
                        "tap @FRBulb_Broke.png\n"
                        "wait 0.7\n"
                        "tap @FRBulb_Broke.png\n"  // flying out: nothing
                        "wait 1.7\n"
                        "drag @FRBulb_Bulb.png 700,600 in 0.2\n"
                        "wait 0.5\n"
                        "dump missed.json\n");
    EXPECT_EQ(run.played("tap.mp3").size(), 3u) << "room tap, bulb tap, new bulb picked";
    EXPECT_EQ(run.result.events("effect_stop_all").size(), 2u) << "the bulb's taps stop effects";
    const Dump missed = run.dump("missed.json");
    const auto& bulb = missed.node("FRBulb_Bulb.png");
    expectNodeAt(bulb, 767, 240);
    EXPECT_EQ(Dump::opacity(bulb), 250);
    EXPECT_GT(Dump::x(missed.node("HandHint.png")), 10000) << "no hint shown again";
}

TEST(FirstRoomRepair, FramePiecesReturnWhenMissedAndTakeOnlyTheirOwnTargets) {
    // A crooked frame let go short of the plate returns to the wall at z 0
    // and the hint toward the plate starts again; it can then be taken.
    LevelRun frames = play(kOpenFrames +
                           "drag @FR_Frames_RotateFrame1.png 500,300 in 0.2\n"
                           "wait 0.5\n"
                           "dump missed.json\n"
                           "drag @FR_Frames_RotateFrame1.png @WashingPop_Plate.png in 0.2\n"
                           "wait 0.5\n"
                           "tap @FR_Frames_RotateFrame1.png\n"  // on the plate: not picked
                           "wait 0.3\n");
    const Dump missed = frames.dump("missed.json");
    const auto& frame = missed.node("FR_Frames_RotateFrame1.png");
    expectNodeAt(frame, 629, 524);
    EXPECT_EQ(Dump::z(frame), 0);
    EXPECT_LT(Dump::x(missed.node("HandHint.png")), 1024) << "the hint shows again";
    EXPECT_EQ(frames.played("put.mp3").size(), 1u);
    EXPECT_EQ(frames.played("tap.mp3").size(), 3u) << "room, missed drag, drop; not the plate";

    // Step 2: a hole takes one nail. The second tray nail dropped on the
    // first hole while its nail is still arriving is not taken either.
    LevelRun nails = play(kFramesStep2 +
                          "down @FR_Frames_TrayNail.png\n"
                          "move " +
                          kHole1 +
                          "\n"
                          "up " +
                          kHole1 +
                          "\n"
                          "wait 0.05\n"
                          "drag @FR_Frames_TrayNail.png " +
                          kHole1 +
                          " in 0.15\n"
                          "wait 0.5\n"
                          "dump second-refused.json\n"
                          "drag @FR_Frames_TrayNail.png " +
                          kHole1 +
                          " in 0.2\n"
                          "wait 0.5\n"
                          "dump occupied.json\n"
                          "drag @FR_Frames_TrayNail.png " +
                          kHole2 +
                          " in 0.2\n"
                          "wait 0.5\n");
    for (const char* name : {"second-refused.json", "occupied.json"}) {
        SCOPED_TRACE(name);
        const Dump dump = nails.dump(name);
        const auto tray = liveTrayNail(dump);
        expectNodeAt(tray, 738, 69);  // back on the plate
        EXPECT_EQ(Dump::scaleX(tray), 1);
        EXPECT_FALSE(Dump::visible(dump.node("FRFrames_Nail1.png", 2))) << "hole 2 still empty";
    }
    EXPECT_EQ(nails.played("fix the nails with hammer.mp3").size(), 1u) << "both holes filled";

    // Step 4: frame 1 hangs only on nail 1.
    LevelRun hang = play(kFramesStep4 +
                         "drag @FR_Frames_Frame1.png @FRFrames_Nail3.png#2 in 0.3\n"
                         "wait 0.5\n"
                         "dump wrong-nail.json\n"
                         "drag @FR_Frames_Frame1.png @FRFrames_Nail3.png in 0.3\n"
                         "wait 0.5\n"
                         "dump right-nail.json\n");
    const auto& onPlate = hang.dump("wrong-nail.json").node("FR_Frames_Frame1.png");
    EXPECT_FLOAT_EQ(Dump::x(onPlate), 782) << "back on the plate";
    EXPECT_EQ(Dump::opacity(onPlate), 250);
    const auto& hung = hang.dump("right-nail.json").node("FR_Frames_Frame1.png");
    EXPECT_FLOAT_EQ(Dump::x(hung), 617);
    EXPECT_EQ(Dump::opacity(hung), 255);
}

// Once the last frame hangs, the task is counted at once while the popup
// stays up for 2 s: nothing in it reacts any more, so a hung frame cannot
// be taken down onto the plate, which is still on its way out.
TEST(FirstRoomRepair, FramesPopupTakesNoTouchAfterItsTaskEnded) {
    LevelRun run = play(kFramesStep4 +
                        "drag @FR_Frames_Frame1.png @FRFrames_Nail3.png in 0.3\n"
                        "wait 0.4\n"
                        "down @FR_Frames_Frame2.png\n"
                        "move @FRFrames_Nail3.png#2\n"
                        "up @FRFrames_Nail3.png#2\n"
                        "wait 0.35\n"
                        "down @FR_Frames_Frame2.png\n"
                        "move @WashingPop_Plate.png\n"
                        "up @WashingPop_Plate.png\n"
                        "wait 0.5\n"
                        "dump end.json\n");
    const std::size_t taps = run.played("tap.mp3").size();
    const Dump end = run.dump("end.json");
    EXPECT_EQ(Dump::opacity(end.node("FR_Frames_Frame2.png")), 255) << "still on its nail";
    EXPECT_FLOAT_EQ(Dump::x(end.node("FR_Frames_Frame2.png")), 395);
    EXPECT_TRUE(end.shown("FRRepair_Frame2.png"));
    EXPECT_EQ(taskArrowsShown(end), 5);
    // Tap sounds: the room, two picks each of frames, bent nails, tray nails
    // and the hammer, and the two hangs; none for the touch after the end.
    EXPECT_EQ(taps, 11u);
}

TEST(FirstRoomRepair, SewingReelsNeedleAndWorkSound) {
    // The sewing sound gets a length, so its stop shows in the trace.
    const std::vector<std::pair<std::string, std::string>> sound = {
        {"sounds/tailer pin purtting.mp3", leveltest::silentWav(1.0)}};
    LevelRun run = runLevel(5,
                            kOpenSofa +
                                "tap @FRSofa_Thread1.png\n"
                                "tap @FRSofa_Thread3.png\n"
                                "wait 0.1\n"
                                "tap @FRSofa_Thread2.png\n"
                                "wait 0.3\n"
                                "tap @FRSofa_Thread2.png\n"  // sliding away: no second go
                                "wait 1\n"
                                "drag @FRSofa_Needle.png 1000,500 in 0.2\n"
                                "wait 0.5\n"
                                "dump needle-back.json\n"
                                "drag @FRSofa_Needle.png @FRSofa_Tear2.png\n"
                                "wait 1\n"
                                "tap @FRSofa_Needle.png\n"  // sewing: not picked
                                "wait 5\n"
                                "drag @FRSofa_Needle.png @FRSofa_Tear1.png\n"
                                "wait 6.5\n"
                                "dump end.json\n",
                            {}, sound, {"sounds"});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.played("drag and drop the needle.mp3").size(), 1u);
    // Room, working reel, missed needle, two needle picks: the wrong reels,
    // the second reel tap and the busy needle make no sound.
    EXPECT_EQ(run.played("tap.mp3").size(), 5u);
    const auto& needle = run.dump("needle-back.json").node("FRSofa_Needle.png");
    expectNodeAt(needle, 780, 118);

    // One looping sound per tear, each stopped by resetSnd 5 s later.
    std::vector<long> sewing;
    std::vector<double> started;
    for (const auto& e : run.effects())
        if (e.file == "tailer pin purtting.mp3") {
            EXPECT_TRUE(e.loop);
            sewing.push_back(e.id);
            started.push_back(e.t);
        }
    ASSERT_EQ(sewing.size(), 2u);
    EXPECT_EQ(run.stopped(), sewing);
    std::vector<double> stops;
    for (const std::string& line : run.result.events("effect_stop"))
        stops.push_back(std::atof(runnertest::field(line, "t").c_str()));
    ASSERT_EQ(stops.size(), 2u);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(stops[i] - started[i], 5.0, 0.02);

    expectTaskEnded(run.dump("end.json"), "FRSofa_BG.png", "FRRepair_Sofa2.png", 5);
}

TEST(FirstRoomRepair, WoodenChairGlueGunAndLegTakeTheirStepsOnce) {
    LevelRun run = play(kOpenWoodenChair +
                        "drag @FRWChair_Leg.png @FRWChair_Chair.png+128,-162 in 0.2\n"  // step 0
                        "wait 0.3\n"
                        "drag @FRWChair_Machine1.png 300,600 in 0.2\n"
                        "wait 0.5\n"
                        "dump gun-back.json\n"
                        "drag @FRWChair_Machine1.png @FRWChair_Leg.png\n"
                        "wait 5.8\n"
                        "down @FRWChair_Leg.png\n"
                        "move @FRWChair_Chair.png+128,-162\n"
                        "up @FRWChair_Chair.png+128,-162\n"
                        "wait 0.1\n"
                        "tap @FRWChair_Leg.png\n"  // still moving into place: not picked
                        "wait 2\n"
                        "dump end.json\n");
    const auto& gun = run.dump("gun-back.json").node("FRWChair_Machine1.png");
    expectNodeAt(gun, 824, 472);
    EXPECT_EQ(run.played("machine_gun.mp3").size(), 3u);
    // Room, missed gun, gun, leg: the leg at step 0 and the fitted leg
    // make no sound.
    EXPECT_EQ(run.played("tap.mp3").size(), 4u);
    EXPECT_EQ(run.played("put.mp3").size(), 1u);
    expectTaskEnded(run.dump("end.json"), "FRWChair_BG.png", "FRRepair_WoodenChair2.png", 5);
}

TEST(FirstRoomRepair, TableGlassGoesBackWhenMissedAndTheNewGlassIsTakenOffItsSlide) {
    LevelRun run = play(kOpenTable +
                        "drag @FRTable_Glass3.png 300,650 in 0.2\n"
                        "wait 0.5\n"
                        "dump missed.json\n" +
                        kSevenPiecesOnPlate + kEighthPieceOnPlate +
                        // The new glass slides in from 0.3 s to 0.6 s after
                        // the eighth piece: taken on its way, it stops there.
                        "wait 0.4\n"
                        "down @FRTable_FrontGlass.png\n"
                        "move 600,600\n"
                        "wait 0.3\n"
                        "dump held.json\n"
                        "up 600,600\n"
                        "wait 0.5\n"
                        "dump returned.json\n"
                        "drag @FRTable_FrontGlass.png @FRTable_Table.png in 0.3\n"
                        "wait 2\n"
                        "dump end.json\n");
    const auto& piece = run.dump("missed.json").node("FRTable_Glass3.png");
    expectNodeAt(piece, 501, 482);
    EXPECT_EQ(Dump::z(piece), 0) << "back under the table frame";

    const auto& held = run.dump("held.json").node("FRTable_FrontGlass.png", 2);
    expectNodeAt(held, 600, 600);
    // Let go short of the table, it goes back to where it was taken, on its
    // way in, and stays there.
    const auto& back = run.dump("returned.json").node("FRTable_FrontGlass.png", 2);
    EXPECT_GT(Dump::x(back), 841);
    EXPECT_LT(Dump::x(back), 1341);
    EXPECT_EQ(Dump::y(back), 152);
    EXPECT_EQ(Dump::actions(back), 0);
    EXPECT_EQ(Dump::opacity(back), 255);
    expectTaskEnded(run.dump("end.json"), "FRTable_BG.png", "FRRepair_Table2.png", 5);
    EXPECT_EQ(run.played("glass_put_in_plate.mp3").size(), 1u);
}

// While the quit overlay is up the level takes no touch: a piece being
// dragged stays where it was left, with the drag still under way. The no
// button closes the overlay as its tap ends, so the end of that same tap
// then reaches the level and sends the piece back; play goes on.
TEST(FirstRoomRepair, QuitOverlayInTheMiddleOfADragAndPlayAfterIt) {
    LevelRun run = play(kOpenTable +
                        "down @FRTable_Glass1.png\n"
                        "move 400,650\n"
                        "key back\n"
                        "move 600,650\n"
                        "up 600,650\n"
                        "wait 0.2\n"
                        "dump overlay.json\n"
                        "tap @exit_no.png\n"
                        "wait 0.4\n"
                        "dump returned.json\n"
                        "drag @FRTable_Glass1.png @WashingPop_Plate.png\n"
                        "wait 0.5\n"
                        "dump after.json\n");
    EXPECT_EQ(run.result.events("effect_stop_all").size(), 1u) << "the overlay opened";
    const auto& held = run.dump("overlay.json").node("FRTable_Glass1.png");
    expectNodeAt(held, 400, 650);
    const Dump returned = run.dump("returned.json");
    EXPECT_FALSE(returned.shown("exit_no.png"));
    const auto& back = returned.node("FRTable_Glass1.png");
    expectNodeAt(back, 622, 341);
    EXPECT_EQ(Dump::z(back), 0);
    const auto& onPlate = run.dump("after.json").node("FRTable_Glass1.png");
    EXPECT_EQ(Dump::opacity(onPlate), 250);
    expectNodeAt(onPlate, 782 - 100, 68 + 40);
}

}  // namespace
