// Level 14, the garage cleaning, played through the headless runner from
// `--level 14` with touches only: the six popups with their tools in turn,
// the room's taps, and the completion.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LevelRunSupport.h"

namespace {

using leveltest::Dump;
using leveltest::LevelRun;

using leveltest::kIntro;

// The work sounds, as real (silent) clips, so that each start and each stop
// shows in the trace.
const std::vector<std::string> kWorkSounds = {"SPRAY.mp3", "Sponge Rub.mp3", "Brush.mp3",
                                              "HAND_CLEANING.mp3", "viper.mp3"};

const leveltest::LevelHarness play{14, kWorkSounds};

// A script of tests/scripts/level14, in place.
std::string part(const std::string& name) {
    return leveltest::scriptFile("level14/" + name);
}

// The time from the first play of `from` to the first play of `to` after it.
double gap(const LevelRun& run, const std::string& from, const std::string& to) {
    const std::vector<double> a = run.played(from);
    if (a.empty()) return -1;
    for (double t : run.played(to))
        if (t >= a[0]) return t - a[0];
    return -1;
}

// The node showing one of `pictures` that stands at x (a bobbing arrow moves
// only up and down); null when there is none.
const leveltest::Json* nodeAtX(const Dump& dump, std::vector<std::string> pictures, double x) {
    for (const std::string& picture : pictures)
        for (const leveltest::Json* n : dump.all(picture))
            if (Dump::x(*n) == x) return n;
    return nullptr;
}

// A point of the room, in board units.
struct Spot {
    double x, y;
};

// The room's task arrow over `spot` (it bobs up to 10 units below it);
// null when there is none.
const leveltest::Json* roomArrowAt(const Dump& dump, Spot spot) {
    for (const leveltest::Json* n : dump.all("hintArrow.png"))
        if (Dump::x(*n) == spot.x && Dump::y(*n) <= spot.y && Dump::y(*n) >= spot.y - 10) return n;
    return nullptr;
}

TEST(GarageCleaning, PlayedByTouchFromItsStartToTheCompletionPopup) {
    LevelRun run = play(leveltest::scriptFile("level14/playthrough.txt"));

    const std::vector<std::string> voices = {
        "Please help me to clean my.mp3",
        "garage.mp3",
        "ohcar-is-looking-so-messy.mp3",
        "Apply Some liquid Drops.mp3",
        "Rub Sponge on the car.mp3",
        "Wash Car.mp3",
        "Wipe Water Drops.mp3",
        "clean-the-oil-stains.mp3",
        "Tap on oil can.mp3",
        "close-oil-can-with-nob.mp3",
        "Tap on oil pump.mp3",
        "lets-clean-tyre.mp3",
        "Apply Some Water Drops on Tyre.mp3",
        "Add Some Liquid Drops_tyre.mp3",
        "Rub Brush on tyre.mp3",
        "Wash tyre.mp3",
        "Wipe water drops from tyre.mp3",
        "skating-is-very-dirty.mp3",
        "apply water spray on skatting.mp3",
        "Add Liquid drops on skating.mp3",
        "Rub Brush on Skatting.mp3",
        "Wash Skating.mp3",
        "put-all-items-in-box.mp3",
        "lets-clean-the-garage.mp3",
        "Apply Water spray.mp3",
        "Apply Some liquid Drops.mp3",
        "Rub Sponge on the shutter.mp3",
        "Wash Shutter.mp3",
        "Wipe Water Drops.mp3",
    };
    EXPECT_EQ(run.playedOf({voices.begin(), voices.end()}), voices);

    // The second voice of each popup follows its first on time.
    struct Gap {
        const char* first;
        const char* second;
        double seconds;
    };
    const Gap gaps[] = {
        {"ohcar-is-looking-so-messy.mp3", "Apply Some liquid Drops.mp3", 1.3},
        {"clean-the-oil-stains.mp3", "Tap on oil can.mp3", 2.15},
        {"lets-clean-tyre.mp3", "Apply Some Water Drops on Tyre.mp3", 1.0},
        {"skating-is-very-dirty.mp3", "apply water spray on skatting.mp3", 2.88},
        {"lets-clean-the-garage.mp3", "Apply Water spray.mp3", 1.2},
    };
    for (const Gap& g : gaps) EXPECT_NEAR(gap(run, g.first, g.second), g.seconds, 0.02) << g.first;

    EXPECT_EQ(run.played("LiquidDrop.mp3").size(), 15u + 10u + 5u + 16u) << "one per drop";
    EXPECT_EQ(run.played("pump_Oil.mp3").size(), 3u);
    EXPECT_EQ(run.played("put.mp3").size(), 8u);
    EXPECT_EQ(run.played("viper.mp3").size(), 4u) << "one clip per dirt patch";
    // The tasks make their own bursts: no praise voice, one burst sound each.
    EXPECT_EQ(leveltest::praiseCount(run), 0u);
    EXPECT_EQ(run.played("particle_final.mp3").size(), 6u);

    // Every work sound that starts is stopped again, and none loops.
    EXPECT_GE(leveltest::expectEveryOneStopped(run, kWorkSounds), 20);
    for (const leveltest::Effect& e : run.effects()) EXPECT_FALSE(e.loop) << e.file;

    // Each task ends once, its popup shut, its room button finished and the
    // arrow over that button gone, the arrows of the tasks still to do
    // shown; the level completes once, after the sixth.
    struct End {
        const char* dump;
        const char* popup;
        const char* finished;  // shown once the task has ended, or null
        Spot arrow;            // where the task's room arrow stands
    };
    const End ends[] = {
        {"after-car.json", "GC_pop_car_clean_bg.png", "GC_car_button_2.png", {540, 321}},
        {"after-oil.json", "GC_pop_oil_clean_bg.png", "GC_pop_oilcan_nob.png", {890, 450}},
        {"after-tyre.json", "GC_pop_tyre_bg.png", "GC_button_tyre_2.png", {956, 236}},
        {"after-skateboard.json",
         "GC_SKating_clean_bg.png",
         "GC_Skating_after_clean_button.png",
         {65, 236}},
        {"after-box.json", "GC_Object_bg.png", nullptr, {208, 131}},
        {"after-shutter.json", "Img_popshutter_back_bg.png", "GC_button_shutter_2.png", {538, 475}},
    };
    const auto arrowShown = [](const Dump& dump, Spot spot) {
        const leveltest::Json* arrow = roomArrowAt(dump, spot);
        return arrow != nullptr && Dump::visible(*arrow) && Dump::boxW(*arrow) > 0;
    };
    const std::vector<double> completions = leveltest::completionTimes(run);
    ASSERT_EQ(completions.size(), 1u);
    int left = 6;
    for (const End& e : ends) {
        SCOPED_TRACE(e.dump);
        --left;
        const Dump dump = run.dump(e.dump);
        EXPECT_TRUE(leveltest::popupHasNoSize(dump, e.popup));
        if (e.finished != nullptr) {
            EXPECT_TRUE(dump.shown(e.finished));
        }
        int arrows = 0;  // the room's task arrows still shown (the hint's are parked)
        for (const leveltest::Json* n : dump.all("hintArrow.png"))
            arrows += Dump::visible(*n) && Dump::boxW(*n) > 0 && Dump::x(*n) < 1024;
        EXPECT_EQ(arrows, left);
        for (const End& other : ends)
            EXPECT_EQ(arrowShown(dump, other.arrow), &other > &e) << other.dump;
        EXPECT_EQ(dump.time() > completions[0], left == 0) << "complete only after the last";
    }
    const Dump afterOil = run.dump("after-oil.json");
    EXPECT_FALSE(afterOil.shown("GC_button_oil.png")) << "the stain has gone from the room";
    leveltest::expectNodeAt(afterOil.node("GC_pop_oilcan_2.png"), 889, 402);
    const Dump afterBox = run.dump("after-box.json");
    EXPECT_FALSE(afterBox.shown("GC_Object_Btn.png")) << "the heap has gone from the room";
    EXPECT_TRUE(run.dump("after-shutter.json").shown("HS_CmpBtn2.png")) << "the completion popup";
}

// The room: a tap opens the first available button under it, in the order
// car, oil, tyre, skateboard, box, shutter; the lock after a tap, an open
// popup and a finished task refuse it.
TEST(GarageCleaning, RoomTapsOpenOnlyAnAvailableTaskWhileNothingIsOpen) {
    struct Case {
        const char* name;
        std::string script;
        const char* voice;  // the first voice of the popup in question
        std::size_t plays;
    };
    const Case cases[] = {
        {"a tap opens its task", kIntro + "tap @GC_button_tyre_1.png\nwait 2\n",
         "lets-clean-tyre.mp3", 1},
        {"a second tap within the lock is refused",
         kIntro + "tap @GC_car_button_1.png\nwait 0.3\ntap @GC_button_oil.png\nwait 3\n",
         "clean-the-oil-stains.mp3", 0},
        {"while a popup is open the room takes no tap",
         kIntro + "tap @GC_Object_Btn.png\nwait 1\ntap 960,177\nwait 2\n", "lets-clean-tyre.mp3",
         0},
        // The heap's button is scaled away with its arrow, whose box still
        // stands at its point: a tap there does not open the popup again.
        {"the finished heap is not opened again",
         kIntro + part("box.txt") + "tap 264,72\nwait 1\ntap 208,131\nwait 1\n",
         "put-all-items-in-box.mp3", 1},
        {"the cleared oil stain is not opened again",
         kIntro + part("oil.txt") + "tap 926,389\nwait 3\n", "clean-the-oil-stains.mp3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script);
        EXPECT_EQ(run.played(c.voice).size(), c.plays);
    }
}

// A tool is taken only for its own step, and a tool whose step is over is
// spent: touching it again while it leaves repeats nothing. A task ends once.
TEST(GarageCleaning, ASpentToolRepeatsNoStepAndATaskEndsOnce) {
    struct Case {
        const char* name;
        std::string script;
        const char* sound;
        std::size_t plays;
    };
    const Case cases[] = {
        // The sponge's step ends in one frame; half a second later the
        // bucket is on its way off the board and a touch on it takes the
        // sponge out again, which would end the step a second time.
        {"the car's bucket after the sponge's step",
         kIntro + part("car-soap.txt") + part("car-sponge-at-once.txt") +
             "wait 0.55\ndown 990,65\nmove 990,75\nmove 990,65\nup 990,65\nwait 3\n",
         "Wash Car.mp3", 1},
        {"the car's spray before its step",
         kIntro + part("car-soap.txt") +
             "wait 2\ndown 887,165\nmove 300,300\nup "
             "300,300\nwait 1\n",
         "SPRAY.mp3", 0},
        // Once the shutter is clean the wiper ends the task; taking it again
        // at once ends nothing more.
        {"the shutter's wiper after the last patch",
         kIntro + part("shutter-soap.txt") + part("shutter-wash.txt") + part("shutter-wipe.txt") +
             "drag @FRCTablePop_Wiper.png 600,600 in 0.2\n"
             "drag @FRCTablePop_Wiper.png 620,600 in 0.1\nwait 2\n",
         "particle_final.mp3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script);
        EXPECT_EQ(run.played(c.sound).size(), c.plays);
    }
}

// The Parts' edge cases of the heap, the oil stain and the skateboard, each
// ending with a dump of the popup.
TEST(GarageCleaning, EdgeCasesOfTheHeapTheOilAndTheSkateboard) {
    const std::string openBox = kIntro + "tap @GC_Object_Btn.png\nwait 1\n";
    const std::string openOil = kIntro + "tap @GC_button_oil.png\nwait 2.6\n";
    const std::string openSkateboard =
        kIntro + "tap @GC_Skating_before_clean_button.png\nwait 1.2\n";
    struct Case {
        const char* name;
        std::string script;
        std::function<void(const LevelRun&, const Dump&)> check;
    };
    const Case cases[] = {
        {"an object let go away from the box goes home with its arrow",
         openBox + "drag @GC_Object_1.png 700,600 in 0.3\nwait 1.2\n",
         [](const LevelRun&, const Dump& end) {
             const leveltest::Json item = end.node("GC_Object_1.png", 2);
             leveltest::expectNodeAt(item, 762, 289);
             EXPECT_EQ(Dump::opacity(item), 255);
             EXPECT_EQ(Dump::z(item), 110);
             const leveltest::Json* arrow = nodeAtX(end, {"hintArrow.png"}, 759);
             ASSERT_NE(arrow, nullptr);
             EXPECT_TRUE(Dump::visible(*arrow)) << "the object's arrow shows again";
             const leveltest::Json* boxArrow = nodeAtX(end, {"hintArrow.png"}, 465);
             ASSERT_NE(boxArrow, nullptr);
             EXPECT_FALSE(Dump::visible(*boxArrow)) << "the box's arrow is hidden";
         }},
        {"an object on its way home is not taken",
         openBox + "drag @GC_Object_2.png 700,600 in 0.3\nwait 0.6\n"
                   "drag @GC_Object_2.png 456,503 in 0.3\nwait 2\n",
         [](const LevelRun& run, const Dump&) {
             EXPECT_EQ(run.played("tap.mp3").size(), 2u) << "the room tap and the first pick";
             EXPECT_EQ(run.played("put.mp3").size(), 0u);
         }},
        {"an object in the box is not taken again",
         openBox + "drag @GC_Object_3.png 456,503 in 0.3\nwait 2.5\n"
                   "drag 453,410 700,600 in 0.3\nwait 1\n",
         [](const LevelRun& run, const Dump&) {
             EXPECT_EQ(run.played("tap.mp3").size(), 2u);
             EXPECT_EQ(run.played("put.mp3").size(), 1u);
         }},
        {"seven objects in the box do not end the task",
         [&] {
             std::string s = openBox;
             for (int j = 1; j <= 7; ++j)
                 s += "drag @GC_Object_" + std::to_string(j) + ".png 456,503 in 0.4\nwait 0.3\n";
             return s + "wait 3\n";
         }(),
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("put.mp3").size(), 7u);
             EXPECT_EQ(run.played("particle_final.mp3").size(), 0u);
             EXPECT_TRUE(leveltest::popupFillsBoard(end, "GC_Object_bg.png"));
         }},
        {"the cap on the can before the can is tapped brings the pump",
         openOil + "drag @GC_pop_oilcan_nob.png 430,440 in 0.5\nwait 1.2\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("Tap on oil pump.mp3").size(), 1u);
             EXPECT_TRUE(end.shown("GC_pop_oilcan_1.png")) << "the can keeps its first picture";
             leveltest::expectNodeAt(end.node("GC_oil_pump_handle.png"), 897, 378);
         }},
        {"taps on the pump's place before it comes do nothing",
         openOil + "tap 897,427\nwait 0.3\ntap 897,427\nwait 1\n",
         [](const LevelRun& run, const Dump&) {
             EXPECT_EQ(run.played("pump_Oil.mp3").size(), 0u);
         }},
        // A stroke takes 1.7 s; taps in between are not strokes.
        {"a tap while a stroke runs does nothing",
         openOil + "drag @GC_pop_oilcan_nob.png 430,440 in 0.5\nwait 1.2\n"
                   "tap 897,427\nwait 0.5\ntap 897,427\nwait 0.5\ntap 897,427\nwait 0.8\n"
                   "tap 897,427\nwait 0.5\n",
         [](const LevelRun& run, const Dump&) {
             EXPECT_EQ(run.played("pump_Oil.mp3").size(), 2u);
         }},
        {"the first spray let go goes back to its rest at 255",
         openSkateboard + "drag @Layer_tool_4_1.png 577,100 597,100 557,100 in 0.3\nwait 0.5\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_GE(run.played("SPRAY.mp3").size(), 1u);
             const leveltest::Json* spray =
                 nodeAtX(end, {"Layer_tool_4_1.png", "Layer_tool_4_2.png"}, 840);
             ASSERT_NE(spray, nullptr);
             EXPECT_EQ(Dump::y(*spray), 251);
             EXPECT_EQ(Dump::opacity(*spray), 255);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script + "dump end.json\n");
        c.check(run, run.dump("end.json"));
    }
}

// The Parts' edge cases of the tools of the tyre and the shutter.
TEST(GarageCleaning, EdgeCasesOfTheTyreAndTheShutterTools) {
    const std::string tyreBottle = kIntro + part("tyre-water.txt");
    const std::string shutterWiper = kIntro + part("shutter-soap.txt") + part("shutter-wash.txt");
    struct Case {
        const char* name;
        std::string script;
        std::function<void(const LevelRun&, const Dump&)> check;
    };
    const Case cases[] = {
        {"the tyre's bottle let go goes back and hides the drops' arrows",
         tyreBottle + "drag @GC_liquid_bottle.png 1010,363 1010,700 300,700 in 0.3\nwait 1.3\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("LiquidDrop.mp3").size(), 0u);
             const leveltest::Json* bottle = nodeAtX(end, {"GC_liquid_bottle.png"}, 966);
             ASSERT_NE(bottle, nullptr);
             EXPECT_EQ(Dump::y(*bottle), 363);
             EXPECT_EQ(Dump::opacity(*bottle), 255);
             int arrowsShown = 0;
             for (const leveltest::Json* n : end.all("hintArrow.png"))
                 arrowsShown += Dump::scaleX(*n) == 0.45 && Dump::visible(*n);
             EXPECT_EQ(arrowsShown, 0);
         }},
        // Drop 1 poured, then the spout over it again and on to drop 2:
        // only drop 2 takes it.
        {"a poured drop of the tyre does not take the spout again",
         tyreBottle + "down @GC_liquid_bottle.png\nmove 782,486\nup 782,486\nwait 1.2\n"
                      "down 782,486\nmove 782,490\nmove 643,405\nup 643,405\nwait 1.2\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("LiquidDrop.mp3").size(), 2u);
             int shown = 0;
             for (const leveltest::Json* n : end.all("LiquidDrop.png"))
                 shown += Dump::visible(*n) && Dump::opacity(*n) == 250;
             EXPECT_EQ(shown, 2) << "drops 1 and 2";
         }},
        // The wiper on a dirt patch slides only up and down along it.
        {"the wiper on a patch moves only up and down",
         shutterWiper + "down @FRCTablePop_Wiper.png\nmove 136,25\nmove 136,323\n"
                        "move 400,330\n",
         [](const LevelRun& run, const Dump& end) {
             EXPECT_EQ(run.played("viper.mp3").size(), 1u);
             const leveltest::Json wiper = end.node("FRCTablePop_Wiper.png");
             leveltest::expectNodeAt(wiper, 136, 330);
             EXPECT_EQ(Dump::opacity(wiper), 254);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script + "dump end.json\n");
        c.check(run, run.dump("end.json"));
    }
}

}  // namespace
