// Level 10, the store-room cleaning, played through the headless runner from
// `--level 10` with touches only: the five popups (ladder, fuel stand,
// dustbin, geyser, washing machine), then the floor and the wall in the
// room, and the completion.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LevelRunSupport.h"
#include "TestSupport.h"
#include "app/Globals.h"
#include "levels/cleaning/StoreRoomCleaning.h"
#include "services/Hint.h"

namespace {

using leveltest::Dump;
using leveltest::LevelRun;

using leveltest::kIntro;
const std::string kPlaythrough = leveltest::scriptFile("level10/playthrough.txt");
// The intro and the five popups, done: the room waits for its floor stage.
const std::string kPopupsDone = kIntro + leveltest::scriptFile("level10/five-popups.txt");

// The work sounds as real (silent) clips longer than their timers, so that
// each stop shows in the trace.
const std::vector<std::string> kWorkSounds = {"GREEN BRUSH.mp3", "DUSTER.mp3"};

const leveltest::LevelHarness play{10, kWorkSounds};

// The numbered arrows on the board (parked ones stand far off it).
int arrowsShown(const Dump& dump) {
    int n = 0;
    for (const leveltest::Json* arrow : dump.all("hintArrow.png")) {
        const double x = Dump::x(*arrow);
        if (x >= 0 && x <= 1024) ++n;
    }
    return n;
}

// A point of the script: a node's centre plus an offset.
std::string on(const std::string& node, int dx = 0, int dy = 0) {
    return node + "+" + std::to_string(dx) + "," + std::to_string(dy);
}

// The points of a path onto `node` + (dx, dy) that then swings `swings`
// times 2 * `amp` wide there.
std::string swingsOver(const std::string& node, int dx, int dy, int swings, int amp) {
    std::string s = on(node, dx, dy);
    for (int k = 0; k < swings; ++k) s += " " + on(node, dx + (k % 2 == 0 ? amp : -amp), dy);
    return s;
}

// A drag from `from` that swings over `node` + (dx, dy), `seconds` long: a
// rub of many moves.
std::string rub(const std::string& from, const std::string& node, int dx, int dy, int swings,
                int amp, double seconds) {
    return "drag " + from + " " + swingsOver(node, dx, dy, swings, amp) + " in " +
           std::to_string(seconds) + "\n";
}

// `count` touch moves onto `point`, all in one frame.
std::string moves(const std::string& point, int count) {
    std::string s;
    for (int k = 0; k < count; ++k) s += "move " + point + "\n";
    return s;
}

// A case of a table: a script from the level's start, and what the run and
// its last dump (written after the script) show.
struct ScriptCase {
    const char* name;
    std::string script;
    std::function<void(const LevelRun&, const Dump&)> check;
};
void playCase(const ScriptCase& c) {
    SCOPED_TRACE(c.name);
    LevelRun run = play(c.script + "dump end.json\n");
    c.check(run, run.dump("end.json"));
}

// The effect played last at or before t (the room tap of a popup).
double lastBefore(const LevelRun& run, const std::string& file, double t) {
    double at = -1;
    for (double played : run.played(file))
        if (played <= t + 1e-6) at = played;
    return at;
}

TEST(StoreRoomCleaning, PlayedByTouchFromItsStartToTheCompletionPopup) {
    LevelRun run = play(kPlaythrough);

    const std::vector<std::string> voices = {
        "Please help me to clean my.mp3",
        "store room.mp3",
        "stairs looks so muddy. Let's clean it.mp3",
        "Drag Water Spray.mp3",
        "Add Some liquid drops.mp3",
        "Rub brush on liquid drops.mp3",
        "Drag and Move Wiper on Bubbles.mp3",
        "put all objects in shelf at correct place.mp3",
        "put the garbage in the dustbin.mp3",
        "clean the dirt of geaser.mp3",
        "Drag Water Spray.mp3",
        "Add Some liquid drops.mp3",
        "Rub brush on liquid drops.mp3",
        "Drag and Move Wiper on Bubbles.mp3",
        "put all clothes in the basket.mp3",
        "Tap to close Washing Machine Door.mp3",
        "Remove Floor Stains with mop.mp3",
        "Remove Wall Dust with Sponge.mp3",
    };
    EXPECT_EQ(run.playedOf(voices), voices);

    // Each popup's voice comes 1 s after the room tap that opened it, and
    // the ladder's and the geyser's second voice 2 s and 1.5 s after that.
    struct Opening {
        const char* voice;
        const char* second;
        double gap;
    };
    const Opening openings[] = {
        {"stairs looks so muddy. Let's clean it.mp3", "Drag Water Spray.mp3", 2.0},
        {"put all objects in shelf at correct place.mp3", nullptr, 0},
        {"put the garbage in the dustbin.mp3", nullptr, 0},
        {"clean the dirt of geaser.mp3", "Drag Water Spray.mp3", 1.5},
        {"put all clothes in the basket.mp3", nullptr, 0},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.voice);
        const std::vector<double> at = run.played(o.voice);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_NEAR(lastBefore(run, "tap.mp3", at[0]), at[0] - 1.0, 1e-3);
        if (o.second != nullptr) {
            EXPECT_NEAR(lastBefore(run, o.second, at[0] + o.gap), at[0] + o.gap, 1e-3);
        }
    }
    const std::vector<double> sprays = run.played("SPRAY.mp3");
    ASSERT_EQ(sprays.size(), 3u * 4u + 7u) << "four sprays a ladder patch, seven over the geyser";
    // The next tool's voice: on the ladder 2 s after the last patch has
    // changed, on the geyser 1 s after the step's end.
    const std::vector<double> liquid = run.played("Add Some liquid drops.mp3");
    ASSERT_EQ(liquid.size(), 2u);
    EXPECT_NEAR(liquid[0], sprays[11] + 2.0, 1e-3);
    EXPECT_NEAR(liquid[1], sprays[18] + 1.0, 1e-3);
    const std::vector<double> oil = run.played("oil_drop.mp3");
    ASSERT_GE(oil.size(), 3u);
    EXPECT_NEAR(run.played("Rub brush on liquid drops.mp3")[0], oil[2] + 2.0, 1e-3);
    EXPECT_EQ(run.played("oil_drop.mp3").size(), 3u + 5u)
        << "one drop a ladder patch, five batches on the geyser";
    EXPECT_EQ(run.played("trash_garbage.mp3").size(), 7u);
    EXPECT_EQ(run.played("put.mp3").size(), 6u + 5u) << "the six parts and the five clothes";

    // No reward bursts or praise anywhere in the level.
    EXPECT_EQ(leveltest::praiseCount(run), 0u);
    EXPECT_TRUE(run.played("particle_final.mp3").empty());

    // Every work sound is stopped again.
    EXPECT_GE(leveltest::expectEveryOneStopped(run, kWorkSounds), 10);

    // The tasks end in turn, each once: the room shows it clean and one
    // numbered arrow fewer shows; the level completes once, after the wall.
    struct End {
        const char* dump;
        const char* shows;  // or null
        const char* gone;   // or null
        int arrows;
    };
    const End ends[] = {
        {"after-ladder.json", "Clean_ladder.png", "Dirty_ladder.png", 4},
        {"after-stand.json", "Fuel_Stand_Filled.png", "Fuel_Parts_1.png", 3},
        {"after-dustbin.json", nullptr, "DustBin_Waste.png", 2},
        {"after-geyser.json", "Geyser_Clean.png", "Geyser_Dirty.png", 1},
        {"after-washer.json", "Washing_Mechine_2.png", "Washing_Mechine_Cloth.png", 0},
        {"after-floor.json", "Bucket_Back.png", "Liquid_Waste_1.png", 0},
        {"end.json", "HS_CmpBtn2.png", "Wall_Dust.png", 0},
    };
    const std::vector<double> completions = leveltest::completionTimes(run);
    ASSERT_EQ(completions.size(), 1u);
    for (const End& e : ends) {
        SCOPED_TRACE(e.dump);
        const Dump dump = run.dump(e.dump);
        if (e.shows != nullptr) {
            EXPECT_TRUE(dump.shown(e.shows));
        }
        if (e.gone != nullptr) {
            EXPECT_FALSE(dump.shown(e.gone));
        }
        EXPECT_EQ(arrowsShown(dump), e.arrows);
        EXPECT_EQ(dump.time() > completions[0], std::string(e.dump) == "end.json");
    }
    leveltest::expectNodeAt(run.dump("after-ladder.json").node("Clean_ladder.png"), 78, 477);
    leveltest::expectNodeAt(run.dump("after-stand.json").node("Fuel_Stand_Filled.png"), 361, 377);
    EXPECT_EQ(Dump::opacity(run.dump("after-geyser.json").node("Layer_gyser_Dust.png")), 2)
        << "eleven bubbles of 23 each off 255";
}

// --- the room -----------------------------------------------------------

const std::string kDustbinDone = [] {
    std::string s = kIntro + "tap @SRC_DustBin.png\nwait 2.2\n";
    for (int i = 1; i <= 7; ++i)
        s += "drag @Layer_DustBun_Garbage_" + std::to_string(i) +
             ".png @Layer_DustBin_BB.png\nwait 0.6\n";
    return s;
}();

// Room taps: objects are tested in the order ladder, fuel stand, dustbin,
// geyser, washing machine; a popup in play blocks every other; a finished
// object opens nothing again, and its arrow never returns; an object tapped
// while the last popup is still closing opens at once, and the arrows of the
// tasks left come back over it when the old popup has closed.
TEST(StoreRoomCleaning, RoomTapsOpenOnePopupAtATime) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> voices;  // the popups' first voices, in order
        int arrows;                       // numbered arrows at the end
        bool roomArrows;                  // among them the room's, over the ladder
    };
    const Case cases[] = {
        {"where the dustbin and the washing machine overlap, the dustbin",
         kIntro + "tap 627,260\nwait 1.5\n",
         {"put the garbage in the dustbin.mp3"},
         7,
         false},
        {"the ladder's popup blocks the fuel stand",
         kIntro + "tap @Dirty_ladder.png\nwait 1.2\ntap 391,378\nwait 1.5\n",
         {"stairs looks so muddy. Let's clean it.mp3"},
         0,
         false},
        {"a finished dustbin opens nothing again",
         kDustbinDone + "wait 1.5\ntap @SRC_DustBin.png\nwait 1.5\n",
         {"put the garbage in the dustbin.mp3"},
         4,
         true},
        {"the dustbin is not opened again while it closes",
         kDustbinDone + "tap @SRC_DustBin.png\nwait 1.5\n",
         {"put the garbage in the dustbin.mp3"},
         4,
         true},
        {"the fuel stand opens while the dustbin closes",
         kDustbinDone + "tap @Fuel_Stand_Missing.png\nwait 1.5\n",
         {"put the garbage in the dustbin.mp3", "put all objects in shelf at correct place.mp3"},
         6,
         true},
    };
    const std::vector<std::string> all = {
        "stairs looks so muddy. Let's clean it.mp3",
        "put all objects in shelf at correct place.mp3", "put the garbage in the dustbin.mp3",
        "clean the dirt of geaser.mp3", "put all clothes in the basket.mp3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script + "dump end.json\n");
        EXPECT_EQ(run.playedOf(all), c.voices);
        const Dump end = run.dump("end.json");
        EXPECT_EQ(arrowsShown(end), c.arrows);
        if (!c.roomArrows) continue;
        EXPECT_FALSE(end.shown("DustBin_Waste.png"));
        bool overLadder = false;
        for (const leveltest::Json* arrow : end.all("hintArrow.png")) {
            EXPECT_NE(Dump::x(*arrow), 574) << "no arrow over the finished dustbin";
            overLadder = overLadder || Dump::x(*arrow) == 76;
        }
        EXPECT_TRUE(overLadder);
    }
}

// Arrows left showing by an earlier scene (this level or another that uses
// the same flags) are forgotten when the level is created, so that its room
// arrows show at once.
class StoreRoomCleaningScene : public enginetest::EngineTest {};

TEST_F(StoreRoomCleaningScene, ArrowsLeftShowingByAnEarlierSceneShowAtOnce) {
    whichLevel = 10;
    for (int i = 1; i <= 10; ++i) isHintShowing[i] = true;
    engine::Layer* layer = runLayer();
    StoreRoomCleaning* level = StoreRoomCleaning::create();
    ASSERT_NE(level, nullptr);
    layer->addChild(level);
    tick(30);
    std::vector<Hint*> hints;
    for (engine::Node* child : level->getChildren())
        if (Hint* h = dynamic_cast<Hint*>(child)) hints.push_back(h);
    ASSERT_EQ(hints.size(), 11u) << "the hand hint and ten arrow hints";
    for (int n = 1; n <= 10; ++n) {
        const bool onBoard = hints[static_cast<std::size_t>(n)]->arrow(n)->getPosition().x < 1024;
        EXPECT_EQ(onBoard, n <= 5) << "arrow " << n;
        EXPECT_EQ(isHintShowing[n], n <= 5) << "arrow " << n;
    }
    isExitShow = false;
}

// --- the ladder -----------------------------------------------------------

const std::string kOpenLadder = kIntro + "tap @Dirty_ladder.png\nwait 3.2\n";
std::string sprayPatch(int i, double seconds = 3.5) {
    return rub("@Layer_Tools_Box_4.png", "@Layer_Dirt_" + std::to_string(i) + ".png", 15, -85, 60,
               8, seconds) +
           "wait 0.5\n";
}
const std::string kLadderSprayed =
    kOpenLadder + sprayPatch(1) + sprayPatch(2) + sprayPatch(3) + "wait 1.5\n";
const std::string kLadderSoaped =
    kLadderSprayed +
    "drag @Layer_Tools_Box_3.png @Layer_Dirt_1.png+104,-45 @Layer_Dirt_2.png+104,-45 "
    "@Layer_Dirt_3.png+104,-45 in 1.5\nwait 2.5\n";
// The brush's tip (70 left of the finger, 20 down) and the wiper over the gap
// between patches 1 and 2, touching both.
const std::string kBrushOverTwo = "370,230";
const std::string kWiperOverTwo = "300,210";
const std::string kLadderBrushed =
    kLadderSoaped + "down @Layer_Tools_Box_1.png\n" + moves(kBrushOverTwo, 170) + "up " +
    kBrushOverTwo + "\n" + "wait 0.5\n" +
    rub("@Layer_Tools_Box_1.png", "@Layer_Dirt_3.png", 70, 20, 120, 4, 3.5) + "wait 2\n";

int tagOf(const Dump& dump, const std::string& picture, int k = 1) {
    return static_cast<int>(dump.node(picture, k).num("tag"));
}

// The ladder's steps: four sprays a patch, soap once, 85 brush moves (only
// the first patch under the tip), 85 wiper moves (every patch under it); only
// the due tool's icon takes a touch, and a tool on its way back is not taken.
TEST(StoreRoomCleaning, TheLadderTakesEachToolOnThePatchesThatWaitForIt) {
    const ScriptCase cases[] = {
        {"a patch takes exactly four sprays", kOpenLadder + sprayPatch(1, 4.5),
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("SPRAY.mp3").size(), 4u);
             EXPECT_EQ(tagOf(end, "Layer_Dirt_1.png"), 99);
             EXPECT_EQ(Dump::opacity(end.node("Layer_Dirt_Water_1.png")), 255);
             EXPECT_EQ(tagOf(end, "Layer_Dirt_2.png"), 100);
         }},
        {"soap goes on once a patch",
         kLadderSprayed + rub("@Layer_Tools_Box_3.png", "@Layer_Dirt_1.png", 104, -45, 30, 30, 2),
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("oil_drop.mp3").size(), 1u);
             EXPECT_EQ(tagOf(end, "Layer_Dirt_1.png"), 97);
             EXPECT_EQ(tagOf(end, "Layer_Dirt_2.png"), 99);
         }},
        {"84 brush moves over two patches: the first still waits",
         kLadderSoaped + "down @Layer_Tools_Box_1.png\n" + moves(kBrushOverTwo, 84) + "wait 0.1\n",
         [](const LevelRun&, const Dump& end) {
             EXPECT_EQ(tagOf(end, "Layer_Dirt_1.png"), 97);
             EXPECT_EQ(Dump::opacity(end.node("LiquidDrop.png", 1)), 3);
             EXPECT_EQ(Dump::opacity(end.node("LiquidDrop.png", 2)), 255) << "patch 2 untouched";
         }},
        {"the 85th brush move cleans the soap and raises the foam",
         kLadderSoaped + "down @Layer_Tools_Box_1.png\n" + moves(kBrushOverTwo, 85) + "wait 0.1\n",
         [](const LevelRun&, const Dump& end) {
             EXPECT_EQ(tagOf(end, "Layer_Dirt_1.png"), 98);
             EXPECT_EQ(Dump::opacity(end.node("LiquidDrop.png", 1)), 0);
             EXPECT_EQ(Dump::opacity(end.node("Layer_Dirt_Water_1.png")), 0);
             for (int k = 9; k <= 15; ++k)
                 EXPECT_EQ(Dump::opacity(end.node("Layer_Fog.png", k)), 255) << k;
             EXPECT_EQ(Dump::opacity(end.node("Layer_Fog.png", 7)), 0) << "patch 2's foam";
         }},
        {"85 wiper moves over two patches clean both",
         kLadderBrushed + "down @Layer_Tools_Box_2.png\n" + moves(kWiperOverTwo, 85) + "wait 0.1\n",
         [](const LevelRun&, const Dump& end) {
             EXPECT_EQ(tagOf(end, "Layer_Dirt_1.png"), 96);
             EXPECT_EQ(tagOf(end, "Layer_Dirt_2.png"), 96);
             EXPECT_EQ(tagOf(end, "Layer_Dirt_3.png"), 98);
             EXPECT_EQ(Dump::opacity(end.node("Layer_Fog.png", 7)), 0);
         }},
        {"the spray's step ends with the finger down: it stops following",
         kOpenLadder + sprayPatch(1) + sprayPatch(2) + "drag @Layer_Tools_Box_4.png " +
             swingsOver("@Layer_Dirt_3.png", 15, -85, 60, 8) + " 900,600 in 4\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("SPRAY.mp3").size(), 12u);
             const leveltest::Json spray = end.node("Layer_tool_4_1.png");
             EXPECT_NE(Dump::x(spray), 900) << "it did not follow the finger to its end";
         }},
        {"only the due tool's icon takes a touch",
         kOpenLadder + rub("@Layer_Tools_Box_1.png", "@Layer_Dirt_1.png", 70, 20, 20, 4, 1) +
             rub("@Layer_Tools_Box_3.png", "@Layer_Dirt_1.png", 104, -45, 20, 4, 1),
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("tap.mp3").size(), 1u) << "the room tap only";
             EXPECT_EQ(tagOf(end, "Layer_Dirt_1.png"), 100);
         }},
        {"the spray on its way back is not taken",
         kOpenLadder + "drag @Layer_Tools_Box_4.png 500,500\ndown 769,114\nmove 316,64\n"
                       "wait 0.1\nup 316,64\nwait 0.5\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("tap.mp3").size(), 2u) << "the room tap and the first take";
             EXPECT_TRUE(run.played("SPRAY.mp3").empty());
         }},
    };
    for (const ScriptCase& c : cases) playCase(c);
}

// --- the fuel stand ---------------------------------------------------------

const std::string kOpenStand = kIntro + "tap @Fuel_Stand_Missing.png\nwait 2.2\n";

// A part fits a place of its own key: the two turned parts share theirs and
// take whichever of their places is free; a place that holds a part takes no
// other; a placed part is not taken again; every part under the finger is
// taken, the last one follows it.
TEST(StoreRoomCleaning, FuelStandPartsFitPlacesOfTheirOwnKey) {
    const ScriptCase cases[] = {
        {"part 3 on part 5's place; part 5 then only on part 3's",
         kOpenStand + "drag @Lyr_standPart_3.png 507,582\nwait 0.6\n"
                      "drag @Lyr_standPart_5.png 507,582\nwait 0.6\n"
                      "drag @Lyr_standPart_5.png 585,585\nwait 0.6\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("put.mp3").size(), 2u);
             leveltest::expectNodeAt(end.node("Lyr_standPart_3.png"), 507, 582);
             leveltest::expectNodeAt(end.node("Lyr_standPart_5.png"), 585, 585);
             EXPECT_EQ(tagOf(end, "Lyr_standPart_5.png"), 50);
         }},
        {"over another key's place and its own: onto its own",
         kOpenStand + "drag @Lyr_standPart_6.png 544,384\nwait 0.6\n",
         [](const LevelRun&, const Dump& end) {
             leveltest::expectNodeAt(end.node("Lyr_standPart_6.png"), 503, 385);
             EXPECT_EQ(tagOf(end, "Lyr_standPart_6.png"), 50);
         }},
        {"over other keys' places only: home, and straight from then on",
         kOpenStand + "drag @Lyr_standPart_3.png 544,384\nwait 0.6\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_TRUE(run.played("put.mp3").empty());
             const leveltest::Json part = end.node("Lyr_standPart_3.png");
             leveltest::expectNodeAt(part, 731, 89);
             EXPECT_EQ(part.num("rotation"), 0);
             EXPECT_EQ(tagOf(end, "Lyr_standPart_3.png"), 10);
         }},
        {"a placed part is not taken again",
         kOpenStand +
             "drag @Lyr_standPart_1.png 501,264\nwait 0.6\ndrag 501,264 800,500\nwait 0.6\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("tap.mp3").size(), 2u);
             leveltest::expectNodeAt(end.node("Lyr_standPart_1.png"), 501, 264);
         }},
        {"two parts under the finger: both taken, the last one follows",
         kOpenStand + "down 900,81\nmove 700,400\nwait 0.6\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("tap.mp3").size(), 3u);
             leveltest::expectNodeAt(end.node("Lyr_standPart_6.png"), 700, 400);
             const leveltest::Json other = end.node("Lyr_standPart_2.png");
             leveltest::expectNodeAt(other, 843, 62);
             EXPECT_EQ(Dump::z(other), 2);
         }},
    };
    for (const ScriptCase& c : cases) playCase(c);
}

// --- the dustbin -----------------------------------------------------------

const std::string kOpenDustbin = kIntro + "tap @SRC_DustBin.png\nwait 2.2\n";

// Only the drop area at the top of the bin takes an item; an item in the bin
// is not taken again and gets no arrow; the arrow over the drop area shows
// while an item is held and goes at every touch end.
TEST(StoreRoomCleaning, GarbageGoesInOnlyOverTheTopOfTheBin) {
    LevelRun body = play(kOpenDustbin + "drag @Layer_DustBun_Garbage_1.png 501,367\nwait 0.6\n" +
                         "dump end.json\n");
    EXPECT_TRUE(body.played("trash_garbage.mp3").empty());
    leveltest::expectNodeAt(body.dump("end.json").node("Layer_DustBun_Garbage_1.png"), 261, 175);

    LevelRun in = play(kOpenDustbin +
                       "drag @Layer_DustBun_Garbage_1.png @Layer_DustBin_BB.png\nwait 1.2\n"
                       "drag @Layer_DustBun_Garbage_1.png 200,600\nwait 0.6\n"
                       "down @Layer_DustBun_Garbage_2.png\nmove 600,300\nwait 0.3\ndump held.json\n"
                       "up 600,300\nwait 0.7\ndump end.json\n");
    EXPECT_EQ(in.played("trash_garbage.mp3").size(), 1u);
    EXPECT_EQ(in.played("tap.mp3").size(), 3u) << "the room tap and two takes";
    const Dump held = in.dump("held.json");
    EXPECT_NEAR(Dump::y(held.node("hintArrow.png", 1)), 566 + 10, 6) << "over the drop area";
    const Dump end = in.dump("end.json");
    EXPECT_GT(Dump::x(end.node("hintArrow.png", 1)), 1024) << "gone at the touch end";
    EXPECT_EQ(tagOf(end, "Layer_DustBun_Garbage_1.png"), 100);
    EXPECT_EQ(arrowsShown(end), 6) << "an arrow over each item left";
}

// --- the geyser -------------------------------------------------------------

const std::string kOpenGeyser = kIntro + "tap @Geyser_Dirty.png\nwait 2.7\n";
// A drag from `from` that swings over each of `nodes` in turn.
std::string tour(const std::string& from, const std::vector<std::string>& nodes, int swings,
                 int amp, double seconds) {
    std::string s = "drag " + from;
    for (const std::string& node : nodes) {
        s += " " + on(node);
        for (int k = 0; k < swings; ++k) s += " " + on(node, k % 2 == 0 ? amp : -amp);
    }
    return s + " in " + std::to_string(seconds) + "\n";
}
std::vector<std::string> numbered(const std::string& picture, int count) {
    std::vector<std::string> out;
    for (int k = 1; k <= count; ++k) out.push_back("@" + picture + "#" + std::to_string(k));
    return out;
}
// The spray's nozzle and the bottle's tip over the middle of the dust.
std::string sprayGeyser(double seconds) {
    return rub("@Layer_Tools_Box_4.png", "@Layer_gyser_Dust.png", 15, -85, 300, 6, seconds);
}
std::string squeezeGeyser(double seconds) {
    return rub("@Layer_Tools_Box_3.png", "@Layer_gyser_Dust.png", 104, -45, 300, 6, seconds);
}
const std::string kGeyserSoaped =
    kOpenGeyser + sprayGeyser(7.8) + "wait 2\n" + squeezeGeyser(6.8) + "wait 2\n";
const std::string kGeyserBrushed =
    kGeyserSoaped + tour("@Layer_Tools_Box_1.png", numbered("LiquidDrop.png", 11), 100, 3, 30) +
    "wait 2\n";

int countAt(const Dump& dump, const std::string& picture, int opacity) {
    int n = 0;
    for (const leveltest::Json* node : dump.all(picture)) n += Dump::opacity(*node) == opacity;
    return n;
}

// The geyser's batches: six sprays bring out all 31 water drops and the
// seventh ends the step; the sixth squeeze brings out nothing and ends its
// step; the brush's end clears the water it did not reach; a bubble still
// showing holds back the count of those after it.
TEST(StoreRoomCleaning, TheGeyserCountsItsBatchesAndBubbles) {
    LevelRun sprays = play(kOpenGeyser + sprayGeyser(5.6) + "wait 1.2\ndump six.json\n" +
                           sprayGeyser(0.5) + "wait 1.5\ndump seven.json\n");
    const Dump six = sprays.dump("six.json");
    EXPECT_EQ(countAt(six, "Layer_WaterDrop.png", 255), 31);
    const std::vector<double> voice = sprays.played("Add Some liquid drops.mp3");
    ASSERT_EQ(voice.size(), 1u);
    EXPECT_GT(voice[0], six.time()) << "the sixth spray does not end the step";
    EXPECT_EQ(sprays.played("SPRAY.mp3").size(), 7u);
    EXPECT_TRUE(sprays.dump("seven.json").shown("Layer_Tools_Box_4.png")) << "the spray is back";

    LevelRun squeezes = play(kOpenGeyser + sprayGeyser(7.8) + "wait 2\n" + squeezeGeyser(9) +
                             "wait 1.5\ndump end.json\n");
    EXPECT_EQ(squeezes.played("oil_drop.mp3").size(), 5u) << "the sixth squeeze plays none";
    EXPECT_EQ(squeezes.played("Rub brush on liquid drops.mp3").size(), 1u);
    EXPECT_EQ(countAt(squeezes.dump("end.json"), "LiquidDrop.png", 255), 11 + 1)
        << "the eleven soap drops and the invisible hit marker";

    LevelRun wipes = play(kGeyserBrushed + "dump brushed.json\n" +
                          tour("@Layer_Tools_Box_2.png", {"@Layer_Fog.png#5"}, 300, 3, 4) +
                          "wait 0.5\ndump fifth.json\n" +
                          tour("@Layer_Tools_Box_2.png", {"@Layer_Fog.png#1"}, 300, 3, 4) +
                          "wait 0.5\ndump first.json\n");
    const Dump brushed = wipes.dump("brushed.json");
    EXPECT_EQ(countAt(brushed, "Layer_WaterDrop.png", 0), 31);
    EXPECT_EQ(brushed.all("Layer_Fog.png").size(), 11u + 15u)
        << "eleven bubbles and the ladder's foam";
    const Dump fifth = wipes.dump("fifth.json");
    EXPECT_EQ(Dump::opacity(fifth.node("Layer_Fog.png", 5)), 0);
    EXPECT_EQ(Dump::opacity(fifth.node("Layer_gyser_Dust.png")), 255) << "bubble 1 still shows";
    const Dump first = wipes.dump("first.json");
    EXPECT_EQ(Dump::opacity(first.node("Layer_Fog.png", 1)), 0);
    EXPECT_EQ(Dump::opacity(first.node("Layer_gyser_Dust.png")), 255 - 23)
        << "bubble 1 counted; bubble 2 still shows";
}

// The tool box leaves once the ladder's last tool is back in it, unless the
// geyser was opened while the ladder's popup was still closing: then it
// stays in (no slide out and in again) and hands the spray out there.
TEST(StoreRoomCleaning, TheToolBoxStaysInForAGeyserOpenedWhileTheLadderCloses) {
    // 85 wiper moves over patches 1 and 2, then 85 over patch 3: the task
    // ends with the last of them.
    const std::string patch3 = on("@Layer_Dirt_3.png");
    const std::string ladderWiped = kLadderBrushed + "down @Layer_Tools_Box_2.png\n" +
                                    moves(kWiperOverTwo, 85) + "up " + kWiperOverTwo +
                                    "\nwait 0.5\ndown @Layer_Tools_Box_2.png\n" +
                                    moves(patch3, 85) + "up " + patch3 + "\n";
    const ScriptCase cases[] = {
        {"alone, the box goes", ladderWiped + "wait 1.8\n",
         [](const LevelRun&, const Dump& end) {
             EXPECT_TRUE(end.shown("Clean_ladder.png"));
             EXPECT_GT(Dump::x(end.node("ToolBox_1.png")), 815) << "on its way out";
         }},
        {"the geyser opened meanwhile keeps it",
         ladderWiped + "wait 0.2\ntap @Geyser_Dirty.png\nwait 1.6\n",
         [](const LevelRun&, const Dump& end) {
             EXPECT_TRUE(end.shown("Clean_ladder.png"));
             leveltest::expectNodeAt(end.node("ToolBox_1.png"), 815, 125);
             leveltest::expectNodeAt(end.node("Layer_Tools_Box_4.png"), 769, 114);
         }},
        {"and hands the spray out there",
         ladderWiped + "wait 0.2\ntap @Geyser_Dirty.png\nwait 2.7\n" + sprayGeyser(1.5),
         [](const LevelRun& run, const Dump& end) {
             EXPECT_GT(run.played("SPRAY.mp3").size(), 12u) << "the ladder's twelve, then more";
             EXPECT_GT(Dump::opacity(end.node("Layer_WaterDrop.png", 1)), 0);
         }},
    };
    for (const ScriptCase& c : cases) playCase(c);
}

// --- the washing machine ----------------------------------------------------

const std::string kOpenWasher = kIntro + "tap @Washing_Mechine_4.png\nwait 1.2\n";
const std::string kWasherFilled = [] {
    std::string s = kOpenWasher;
    for (int g = 5; g >= 1; --g)
        s += "drag @Layer_Dirty_Clothes_" + std::to_string(g) +
             ".png @Layer_WashingMechine_Bucket_2.png\nwait 0.9\n";
    return s;
}();

// Only the cloth the hand shows is taken (cloth 5 first); the door answers
// only after the prompt, and only once; a cloth in the basket stays there,
// so only the door's closing ends the task.
TEST(StoreRoomCleaning, TheWashingMachineEndsOnlyWhenItsDoorCloses) {
    LevelRun first =
        play(kOpenWasher +
             "drag @Layer_Dirty_Clothes_1.png @Layer_WashingMechine_Bucket_2.png\n"
             "wait 0.6\ntap @Layer_WashingMechine_Door.png+0,-120\nwait 0.8\ndump end.json\n");
    EXPECT_EQ(first.played("tap.mp3").size(), 1u) << "the room tap only";
    const Dump end = first.dump("end.json");
    leveltest::expectNodeAt(end.node("Layer_Dirty_Clothes_1.png"), 275, 221);
    const leveltest::Json openDoor = end.node("Layer_WashingMechine_Door.png");
    leveltest::expectNodeAt(openDoor, 511, 365);
    EXPECT_FLOAT_EQ(Dump::scaleX(openDoor), 0.65);

    LevelRun run = play(kWasherFilled +
                        "drag @Layer_Dirty_Clothes_1.png 300,300\nwait 3\ndump kept.json\n"
                        "tap @Layer_WashingMechine_Door.png\ntap @Layer_WashingMechine_Door.png\n"
                        "wait 3.2\ndump end.json\n");
    const std::vector<double> prompt = run.played("Tap to close Washing Machine Door.mp3");
    ASSERT_EQ(prompt.size(), 1u);
    EXPECT_NEAR(prompt[0], run.played("put.mp3").back(), 0.02) << "as the fifth reaches the rim";
    const Dump kept = run.dump("kept.json");
    EXPECT_TRUE(leveltest::popupFillsBoard(kept, "Layer_WashingMechine_Bg.png"));
    EXPECT_TRUE(kept.shown("Washing_Mechine_4.png"));
    EXPECT_EQ(Dump::y(kept.node("Layer_Dirty_Clothes_1.png")), 122) << "still in the basket";
    EXPECT_EQ(run.played("tap.mp3").size(), 1u + 5u + 1u) << "the room tap, five clothes, one door";
    const Dump closed = run.dump("end.json");
    EXPECT_TRUE(leveltest::popupHasNoSize(closed, "Layer_WashingMechine_Bg.png"));
    EXPECT_TRUE(closed.shown("Washing_Mechine_2.png"));
    EXPECT_FALSE(closed.shown("Washing_Mechine_Cloth.png"));
    const leveltest::Json door = closed.node("Layer_WashingMechine_Door.png");
    leveltest::expectNodeAt(door, 292, 365);
    EXPECT_FLOAT_EQ(Dump::scaleX(door), 1);
}

// --- the floor and the wall -------------------------------------------------

// The taps played after a dump's moment.
std::size_t tapsAfter(const LevelRun& run, const Dump& dump) {
    std::size_t n = 0;
    for (double t : run.played("tap.mp3")) n += t > dump.time();
    return n;
}

// A stain takes exactly 85 mop moves; the mop scrubs only on a stain, keeps
// the dirt as it was when let go and is not taken while it slides in.
TEST(StoreRoomCleaning, TheMopScrubsTheStainsItTouches) {
    const std::string take = "wait 1.2\ndown @Water_Broom_1.png\n";
    const ScriptCase cases[] = {
        {"not taken while it slides in",
         "wait 0.6\ndown @Water_Broom_1.png\nmove 185,132\nup 185,132\nwait 1\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(tapsAfter(run, run.dump("after-washer.json")), 0u);
             EXPECT_EQ(Dump::opacity(end.node("Liquid_Waste_1.png")), 255);
         }},
        {"84 moves leave a trace, the 85th cleans it",
         take + moves("@Liquid_Waste_1.png", 84) + "wait 0.1\ndump a.json\n" +
             moves("@Liquid_Waste_1.png", 1) + "wait 0.1\ndump b.json\nup 300,300\nwait 0.5\n",
         [](const LevelRun& run, const Dump&) {
             EXPECT_EQ(Dump::opacity(run.dump("a.json").node("Liquid_Waste_1.png")), 3);
             const Dump b = run.dump("b.json");
             EXPECT_EQ(Dump::opacity(b.node("Liquid_Waste_1.png")), 0);
             EXPECT_EQ(Dump::opacity(b.node("Liquid_Waste_2.png")), 255);
         }},
        {"off the stains the mop stops scrubbing",
         take + "move @Liquid_Waste_1.png\nwait 0.4\ndump on.json\nmove 600,500\nwait 0.1\n"
                "dump off.json\nup 600,500\nwait 0.5\n",
         [](const LevelRun& run, const Dump&) {
             const Dump on = run.dump("on.json");
             EXPECT_EQ(on.all("Water_Broom_2.png").size() + on.all("Water_Broom_3.png").size(), 1u);
             const leveltest::Json off = run.dump("off.json").node("Water_Broom_1.png");
             EXPECT_EQ(Dump::actions(off), 0);
         }},
        {"let go: the dirt stays, the mop goes back and the hand shows it",
         take + moves("@Liquid_Waste_1.png", 40) + "up @Liquid_Waste_1.png\nwait 0.8\n",
         [](const LevelRun&, const Dump& end) {
             EXPECT_EQ(Dump::opacity(end.node("Liquid_Waste_1.png")), 255 - 40 * 3);
             leveltest::expectNodeAt(end.node("Water_Broom_1.png"), 761, 211);
             leveltest::expectNodeAt(end.node("HandHint.png"), 761, 211);
         }},
    };
    for (const ScriptCase& c : cases) playCase({c.name, kPopupsDone + c.script, c.check});
}

// The floor clean, the mop goes back to its bucket (0.5 s) and both leave
// (1 s); after a pause of 1 s the sponge's bucket comes in (1 s), and then,
// after another 1 s, the wall's voice. Both stains are cleaned here in the
// frame of the mop's pick.
TEST(StoreRoomCleaning, TheWallStageFollowsTheFloorAfterItsPauses) {
    LevelRun run = play(kPopupsDone + "wait 1.2\ndown @Water_Broom_1.png\n" +
                        moves("@Liquid_Waste_1.png", 85) + moves("@Liquid_Waste_2.png", 85) +
                        "up 600,500\nwait 2.45\ndump paused.json\nwait 1.5\n");
    const double clean = run.played("tap.mp3").back();
    const std::vector<double> voice = run.played("Remove Wall Dust with Sponge.mp3");
    ASSERT_EQ(voice.size(), 1u);
    EXPECT_NEAR(voice[0] - clean, 0.5 + 1 + 1 + 1, 0.02);
    EXPECT_EQ(Dump::x(run.dump("paused.json").node("Bucket_Back.png")), 1300)
        << "the sponge's bucket still waits off the board";
}

// Once the wall is clean the level is complete, and the sponge is not taken
// again from its bucket as it slides away: no second completion.
TEST(StoreRoomCleaning, TheLevelCompletesOnceTheSpongeIsNotTakenAfterIt) {
    LevelRun run = play(kPlaythrough +
                        "wait 0.3\ndrag @Bucket_Back.png 687,546 700,546 680,546 in 0.5\nwait 1\n");
    EXPECT_EQ(leveltest::completionTimes(run).size(), 1u);
    EXPECT_EQ(tapsAfter(run, run.dump("end.json")), 0u);
}

// The popup in play takes the touches by its row of the room's route: the
// fuel stand and the dustbin none while a drop's input lock runs. With every
// popup done the room's own rules take them: the sponge let go goes back to
// its bucket and waits parked, the dust as it was, the hand on the bucket.
TEST(StoreRoomCleaning, TouchesGoWhereTheRoomsRouteSends) {
    const std::string wallStage = kPopupsDone + "wait 1.2\ndown @Water_Broom_1.png\n" +
                                  moves("@Liquid_Waste_1.png", 85) +
                                  moves("@Liquid_Waste_2.png", 85) + "up 600,500\nwait 4\n";
    const ScriptCase cases[] = {
        {"the fuel stand takes nothing while a placed part locks it",
         kOpenStand + "drag @Lyr_standPart_1.png 501,264\nwait 0.1\n"
                      "drag @Lyr_standPart_3.png 507,582\nwait 0.6\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("tap.mp3").size(), 2u) << "the room tap and part 1";
             leveltest::expectNodeAt(end.node("Lyr_standPart_3.png"), 731, 89);
         }},
        {"the dustbin takes nothing while a thrown item locks it",
         kOpenDustbin + "drag @Layer_DustBun_Garbage_1.png @Layer_DustBin_BB.png\nwait 0.1\n"
                        "drag @Layer_DustBun_Garbage_2.png @Layer_DustBin_BB.png\nwait 1\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("tap.mp3").size(), 2u) << "the room tap and item 1";
             EXPECT_NE(tagOf(end, "Layer_DustBun_Garbage_2.png"), 100) << "not in the bin";
         }},
        {"the sponge let go goes back into its bucket",
         wallStage + "down @Bucket_Back.png\n" + moves("@Wall_Dust.png#1", 40) +
             "up @Wall_Dust.png#1\nwait 0.25\ndump back.json\nwait 0.6\n",
         [](const LevelRun& run, const Dump& end) {
             const leveltest::Json back = run.dump("back.json").node("DustClean_Hand.png");
             EXPECT_GT(Dump::x(back), 687) << "on its way from the dust to the bucket";
             EXPECT_LT(Dump::x(back), 761);
             EXPECT_GT(Dump::y(back), 87);
             EXPECT_LT(Dump::y(back), 546);
             EXPECT_EQ(Dump::opacity(end.node("Wall_Dust.png", 1)), 255 - 40 * 3);
             EXPECT_GT(Dump::x(end.node("DustClean_Hand.png")), 1e9) << "parked";
             leveltest::expectNodeAt(end.node("HandHint.png"), 761, 87);
         }},
    };
    for (const ScriptCase& c : cases) playCase(c);
}

}  // namespace
