// Level 12, the second living-room cleaning, played through the headless
// runner from `--level 12` with touches only: the dust side job, the six
// popups with their tools in turn, and the completion.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "HandSlideSupport.h"
#include "LevelRunSupport.h"

namespace {

using leveltest::Dump;
using leveltest::LevelRun;

using leveltest::kIntro;

// The looping work sounds, as real (silent) clips, so that each start and
// each stop shows in the trace.
const std::vector<std::string> kWorkSounds = {"DUSTER.mp3", "Sponge Rub.mp3", "HAND_CLEANING.mp3",
                                              "GREEN BRUSH.mp3", "Vaccume Cleaner.mp3"};

const leveltest::LevelHarness play{12, kWorkSounds};

// A drag that swings `swings` times over `target` (a script point) after
// reaching it, `seconds` long: a rub of many moves.
std::string rub(const std::string& tool, const std::string& target, int swings, double seconds) {
    std::string s = "drag " + tool + " " + target;
    for (int k = 0; k < swings; ++k) s += " " + target + (k % 2 == 0 ? "+25,0" : "+-25,0");
    return s + " in " + std::to_string(seconds) + "\n";
}

// `count` touch moves over `target`, all in one frame.
std::string moves(const std::string& target, int count) {
    std::string s;
    for (int k = 0; k < count; ++k)
        s += "move " + target + (k % 2 == 0 ? "+10,0" : "+-10,0") + "\n";
    return s;
}

bool popupOpen(const Dump& dump, const char* background) {
    return Dump::boxW(dump.node(background)) == 1024;
}

const std::string kOpenPot = kIntro + "tap @SRCleaning_Pot1.png\nwait 0.6\n";
const std::string kOpenFrame = kIntro + "tap @SRCleaning_Frame1.png\nwait 0.6\n";
const std::string kOpenSofa = kIntro + "tap @SRCleaning_Sofa1.png\nwait 0.6\n";

std::string binAllDust() {
    std::string s;
    for (int j = 1; j <= 8; ++j)
        s += "drag @SRCleaning_Dust" + std::to_string(j) +
             ".png @SRCleaning_Bin2.png+0,60\nwait 0.2\n";
    return s;
}

TEST(SecondRoomCleaning, PlayedByTouchFromItsStartToTheCompletionPopup) {
    LevelRun run = play(leveltest::scriptFile("level12/playthrough.txt"));

    const std::vector<std::string> voices = {
        "Please help me to clean my.mp3",
        "living room.mp3",
        "Clean the dirt below pot.mp3",
        "Drag Water Spray.mp3",
        "Wipe Water Drops.mp3",
        "Drag and rub the brush.mp3",
        "clean dust of the photo.mp3",
        "Drag and rub the brush.mp3",
        "wipe the frame with cloth.mp3",
        "Let's clean the web from televison.mp3",
        "Drag and rub the brush.mp3",
        "Clean Tv Screen with water Spray.mp3",
        "Wipe Water Drops.mp3",
        "wall looks messy!Let's clean the wall and the clock.mp3",
        "Drag Water Spray.mp3",
        "Drag and rub the brush.mp3",
        "Wipe Bubbles with the wiper.mp3",
        "Drag and rub the brush.mp3",
        "Clean the dirt from sofa.mp3",
        "Drag and rub the brush.mp3",
        "rub the cloth to remove dirt.mp3",
        "carpet looks spoil! Let's clean it.mp3",
    };
    EXPECT_EQ(run.playedOf({voices.begin(), voices.end()}), voices);
    EXPECT_EQ(run.played("trash_garbage.mp3").size(), 8u) << "one per binned dust piece";
    EXPECT_EQ(run.played("SPRAY.mp3").size(), 2u * (1 + 1 + 5)) << "two puffs a spray";

    // Every work sound that starts is stopped again.
    EXPECT_GE(leveltest::expectEveryOneStopped(run, kWorkSounds), 10);

    // Each task ends once: its room object clean; the completion comes
    // once, after the sixth.
    leveltest::expectTasksEndInTurn(run, {{"after-pot.json", "SRRepair_Pot2.png"},
                                          {"after-frame.json", "SRRepair_MiscObj3.png"},
                                          {"after-tv.json", "SRRepair_TV2.png"},
                                          {"after-wall.json", "SRRepair_Clock2.png"},
                                          {"after-sofa.json", "SRRepair_Sofa2.png"},
                                          {"end.json", "SRCleaning_Carpet2.png"}});
    const Dump afterWall = run.dump("after-wall.json");
    EXPECT_FALSE(afterWall.shown("SRCleaning_WallPaint.png")) << "the dirty wall has gone";
    const Dump afterDust = run.dump("after-dust.json");
    for (int j = 1; j <= 8; ++j)
        EXPECT_FALSE(afterDust.shown("SRCleaning_Dust" + std::to_string(j) + ".png")) << j;
    EXPECT_FALSE(afterDust.shown("SRCleaning_Bin1.png")) << "the bins vanish after the eighth";
}

// The wall-and-clock task opens from the clock only: the dirty wall lies
// under the lamp, the bare wall and a corner of the photo frame, and a tap
// there opens what is there, or nothing.
TEST(SecondRoomCleaning, TheWallTaskOpensFromTheClockOnly) {
    const std::vector<std::string> openings = {
        "Clean the dirt below pot.mp3",
        "Clean the dirt from sofa.mp3",
        "wall looks messy!Let's clean the wall and the clock.mp3",
        "clean dust of the photo.mp3",
        "carpet looks spoil! Let's clean it.mp3",
        "Let's clean the web from televison.mp3"};
    struct Case {
        const char* name;
        const char* tap;
        const char* opens;  // the voice of the popup that opens, or null
    };
    const Case cases[] = {
        {"the clock", "@SRCleaning_Clock1.png", openings[2].c_str()},
        {"the lamp", "698,422", nullptr},
        {"the bare wall", "400,450", nullptr},
        {"the photo frame's lower left, over the dirty wall", "810,560", openings[3].c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(kIntro + "tap " + c.tap + "\nwait 1\n");
        const std::vector<std::string> want =
            c.opens != nullptr ? std::vector<std::string>{c.opens} : std::vector<std::string>{};
        EXPECT_EQ(run.playedOf(openings), want);
    }
}

// The dust side job: a piece let go short of the bins goes home with its
// arrow; the carpet opens only once all eight are in; a binned piece is
// never taken again.
TEST(SecondRoomCleaning, DustGoesHomeWhenMissedAndOpensTheCarpetWhenAllAreBinned) {
    struct Case {
        const char* name;
        std::string script;
        int binned;  // "trash_garbage.mp3" played
        bool carpetOpens;
    };
    const Case cases[] = {
        {"a piece let go on the floor",
         kIntro + "drag @SRCleaning_Dust1.png 880,400\nwait 0.6\n"
                  "tap @SRCleaning_Carpet1.png\nwait 1\n",
         0, false},
        {"seven pieces in: the carpet stays closed",
         [] {
             std::string s = kIntro;
             for (int j = 1; j <= 7; ++j)
                 s += "drag @SRCleaning_Dust" + std::to_string(j) +
                      ".png @SRCleaning_Bin2.png+0,60\nwait 0.2\n";
             return s + "wait 0.5\ntap @SRCleaning_Carpet1.png\nwait 1\n";
         }(),
         7, false},
        {"all eight in: the carpet opens",
         kIntro + binAllDust() + "wait 0.5\ntap @SRCleaning_Carpet1.png\nwait 1\n", 8, true},
        // Where the first piece fell, a touch finds nothing to take: it is
        // spent, and a second drop would count it twice.
        {"a binned piece is not taken again",
         kIntro + "drag @SRCleaning_Dust1.png @SRCleaning_Bin2.png+0,60\nwait 0.2\n"
                  "drag 775,65 @SRCleaning_Bin2.png+0,60\nwait 0.2\n"
                  "drag 772,215 @SRCleaning_Bin2.png+0,80\nwait 1\n",
         1, false},
        // A piece on its way home, or behind a popup that opens or stands
        // open, is not taken: it stays home.
        {"a piece on its way home is not taken",
         kIntro + "drag @SRCleaning_Dust1.png 880,400\nwait 0.1\n"
                  "drag @SRCleaning_Dust1.png @SRCleaning_Bin2.png+0,60\nwait 0.6\n",
         0, false},
        {"a piece behind the pot's popup as it opens",
         kIntro + "tap @SRCleaning_Pot1.png\nwait 0.3\n"
                  "drag 880,78 @SRCleaning_Bin2.png+0,60\nwait 0.2\n",
         0, false},
        {"a piece behind the pot's open popup",
         kOpenPot + "wait 1\ndrag 880,78 @SRCleaning_Bin2.png+0,60\nwait 0.2\n", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script + "dump end.json\n");
        EXPECT_EQ(run.played("trash_garbage.mp3").size(), static_cast<std::size_t>(c.binned));
        EXPECT_EQ(run.played("carpet looks spoil! Let's clean it.mp3").size(),
                  c.carpetOpens ? 1u : 0u);
        const Dump end = run.dump("end.json");
        if (c.binned == 0) {
            const leveltest::Json& piece = end.node("SRCleaning_Dust1.png");
            EXPECT_EQ(Dump::x(piece), 880);
            EXPECT_EQ(Dump::y(piece), 78);
            EXPECT_EQ(Dump::z(piece), 0);
        }
    }
}

// Tools: only the tool that is due can be taken. A tool whose step has
// ended is not taken again on its way back; the frame's and the sofa's
// cloths are taken even while they slide in, the pot's duster is not.
TEST(SecondRoomCleaning, OnlyTheToolThatIsDueIsTaken) {
    struct Case {
        const char* name;
        std::string script;
        std::size_t taps;   // "tap.mp3": the room tap and each pick
        const char* clean;  // shown at the end when the task has ended, or null
    };
    const Case cases[] = {
        // 22 moves end the brush's step; 0.1 s later it is on its way back.
        {"the frame brush on its way back",
         kOpenFrame + "down @FRCFramePop_Tool1.png\n" + moves("@SRC_FrameDirt.png", 22) +
             "up @SRC_FrameDirt.png\nwait 0.1\n"
             "down @FRCFramePop_Tool1.png\nmove @SRC_FrameDirt.png\nup @SRC_FrameDirt.png\n"
             "wait 1\n",
         2, nullptr},
        {"the frame cloth while it slides in",
         kOpenFrame + rub("@FRCFramePop_Tool1.png", "@SRC_FrameDirt.png", 10, 2) + "wait 0.2\n" +
             rub("@FRCFramePop_Tool2.png", "@SRC_FrameDirt.png", 10, 2) + "wait 3\n",
         3, "SRRepair_MiscObj3.png"},
        {"the sofa cloth while it slides in",
         kOpenSofa + rub("@FRCFramePop_Tool1.png", "@SRC_SofaDirt.png", 20, 3) + "wait 0.2\n" +
             rub("@FRCFramePop_Tool2.png", "@SRC_SofaDirt.png", 24, 4) + "wait 3\n",
         3, "SRRepair_Sofa2.png"},
        {"the pot duster while it slides in",
         kOpenPot + "drag @Layer_tool_4_1.png @SRCPot_Dust.png\nwait 2.3\n" +
             rub("@Layer_Tools_Box_2.png", "@SRCPot_Dust.png", 10, 2) + "wait 1\n",
         2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script + "dump end.json\n");
        EXPECT_EQ(run.played("tap.mp3").size(), c.taps);
        if (c.clean != nullptr) {
            EXPECT_TRUE(run.dump("end.json").shown(c.clean));
        }
    }
}

// The carpet: only the vacuum's tip cleans; the task ends once even when a
// move meets both clean layers; the fading vacuum takes no touch.
TEST(SecondRoomCleaning, TheVacuumCleansWithItsTipAndTheCarpetEndsOnce) {
    const std::string open =
        kIntro + binAllDust() + "wait 0.5\ntap @SRCleaning_Carpet1.png\nwait 0.6\n";
    std::string swing = "drag @SRC_CarpetTool.png 350,340";
    for (int k = 0; k < 12; ++k) swing += k % 2 == 0 ? " 370,340" : " 330,340";
    swing += " in 2\n";
    // With the finger on the dirt itself, the vacuum's body covers it but
    // its tip is far to the right: nothing is cleaned.
    LevelRun body = play(open +
                         "drag @SRC_CarpetTool.png @SRC_CarpetDirt1.png in 1\nwait 0.5\n"
                         "dump end.json\n");
    EXPECT_EQ(Dump::opacity(body.dump("end.json").node("SRC_CarpetDirt1.png")), 255);

    // After the end the fading vacuum, where the last move left it, takes no
    // touch.
    LevelRun run = play(open + swing +
                        "wait 0.2\ndown 280,180\nmove 350,340\nup 350,340\nwait 3\n"
                        "dump end.json\n");
    EXPECT_EQ(run.played("tap.mp3").size(), 8u + 2u)
        << "the eight dust pieces, the room tap and the one pick";
    EXPECT_EQ(leveltest::praiseCount(run), 1u) << "one praise: one step burst";
    const Dump end = run.dump("end.json");
    EXPECT_TRUE(end.shown("SRCleaning_Carpet2.png"));
    EXPECT_FALSE(popupOpen(end, "SRC_CarpetBG.png"));
}
}  // namespace

namespace {

// Where the hand of a popup's hint slides: from where the due tool rests
// (not where it stands: a tool brought in is still on its way) to the
// dirt, both 50 right of and 50 below their positions. The hand is sampled
// every 0.25 s over two slides from the end of `open`; each sample on the
// board lies on the segment, and together they cover most of it.
TEST(SecondRoomCleaning, TheHandHintSlidesFromTheToolsRestToTheDirt) {
    struct Case {
        const char* name;
        std::string open;
        handslide::Point from, to;
    };
    const Case cases[] = {
        {"pot: the spray onto the dust", kOpenPot, {921, 172}, {565, 194}},
        {"photo frame: the brush onto the dirt", kOpenFrame, {896, 133}, {562, 334}},
        {"sofa: the brush onto the dirt", kOpenSofa, {896, 63}, {563, 270}},
        {"TV: the brush onto the dirt",
         kIntro + "tap @SRCleaning_TV1.png\nwait 0.6\n",
         {933, 119},
         {486, 400}},
        // The spray's two puffs and its way back take 2.3 s; the duster's
        // hint starts 0.5 s later, while the duster still slides in.
        {"pot: the duster, while it slides in, onto the dust",
         kOpenPot + "wait 2\ndrag @Layer_tool_4_1.png @SRCPot_Dust.png\nwait 2.5\n",
         {924, 161},
         {565, 194}},
        // A spray let go away from the dust brings the hand back.
        {"pot: the spray, let go, onto the dust",
         kOpenPot + "wait 2\ndrag @Layer_tool_4_1.png 871,450\n",
         {921, 172},
         {565, 194}},
    };
    const int kSamples = 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelRun run = play(c.open + handslide::sampling(kSamples));
        handslide::expectAlong(handslide::handPath(run, kSamples), c.from, c.to, 8, 0.8);
    }
}

}  // namespace
